pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// Paid on time: two rings of equal width, to the user and by the user.
Row {
    id: body
    property homeCard data_
    property bool hidden: false
    property HomeScreenState model
    spacing: 16

    Repeater {
        model: body.data_.rings
        Column {
            id: ring
            required property homeRing modelData
            required property int index
            objectName: "onTimeRing" + index
            width: (body.width - body.spacing) / 2
            spacing: 4
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                ProgressRingPainter {
                    anchors.fill: parent
                    fill: ring.modelData.fill
                    stroke: 10
                    color: Theme.colors.primary
                    trackColor: Theme.colors.surfaceContainerHighest
                    progress: 0
                    Component.onCompleted: progress = 1
                    Behavior on progress { NumberAnimation { duration: Motion.of(250) } }
                }
                KText {
                    anchors.centerIn: parent
                    width: 64
                    horizontalAlignment: Text.AlignHCenter
                    style: Theme.text.titleMedium
                    weight: Font.Bold
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    text: ring.modelData.centre
                }
            }
            KText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                style: Theme.text.labelLarge
                text: ring.modelData.label
                wrapMode: Text.Wrap
            }
            KText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                text: ring.modelData.caption
            }
        }
    }
}
