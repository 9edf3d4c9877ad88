pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// One pill per step sharing the width, filled up to the current one, then "2/5"; screen readers read the
// accessible text instead of the row.
Item {
    id: strip
    objectName: "stepProgress"
    property int position: 0
    property int count: 1
    property string shortText: ""
    property string accessibleText: ""
    implicitHeight: 28
    Accessible.role: Accessible.ProgressBar
    Accessible.name: strip.accessibleText

    Row {
        id: bars
        anchors.left: parent.left
        anchors.right: label.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Accessible.ignored: true
        Repeater {
            model: strip.count
            Rectangle {
                required property int index
                objectName: "stepBar" + index
                width: (bars.width - bars.spacing * (strip.count - 1)) / Math.max(1, strip.count)
                height: 4
                radius: 2
                color: index <= strip.position ? Theme.colors.primary : Theme.colors.surfaceContainerHighest
                Behavior on color { ColorAnimation { duration: Motion.of(250) } }
            }
        }
    }

    KText {
        id: label
        objectName: "stepProgressText"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        style: Theme.text.labelSmall
        color: Theme.colors.onSurfaceVariant
        text: strip.shortText
        Accessible.ignored: true
    }
}
