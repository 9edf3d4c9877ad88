import QtQuick
import QtQuick.Controls
import Kivora.Theme

// A chip of the filter bar: an input chip with its remove button, or the "Clear all" action chip.
AbstractButton {
    id: chip
    property string label
    property bool removable: true
    property string removeTooltip
    signal removed()

    implicitHeight: 32
    // The same padding on both sides, so the chip reads the same way in both directions.
    leftPadding: 10
    rightPadding: 10
    implicitWidth: Math.min(contentItem.implicitWidth + leftPadding + rightPadding, maxWidth)
    property real maxWidth: 320
    text: label
    Accessible.name: label
    Accessible.role: Accessible.Button
    onClicked: if (!removable) chip.removed()

    background: Rectangle {
        radius: 8
        color: chip.removable ? Theme.colors.secondaryContainer : "transparent"
        border.width: 1
        border.color: Theme.colors.outline
    }
    contentItem: Row {
        spacing: 4
        Label {
            text: chip.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            width: Math.min(implicitWidth, chip.maxWidth - 60)
            font.family: Theme.fontFamily
            font.pixelSize: 13
            color: chip.removable ? Theme.colors.onSecondaryContainer : Theme.colors.primary
            anchors.verticalCenter: parent.verticalCenter
        }
        ToolButton {
            objectName: "filterChipRemove"
            visible: chip.removable
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            text: chip.removeTooltip
            Accessible.name: chip.removeTooltip
            ToolTip.visible: hovered
            ToolTip.text: chip.removeTooltip
            contentItem: Label {
                text: Theme.glyph(Icon.Close)
                font.family: Theme.iconFontFamily
                Accessible.ignored: true
                font.pixelSize: 16
                color: Theme.colors.onSecondaryContainer
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: chip.removed()
        }
    }
}
