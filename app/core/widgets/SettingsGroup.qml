pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A settings card: the optional title (medium label, bold, muted, 4 in from the start, 8 above the card), then
// one card holding the rows in order, with dividers between them indented 64 from the start (past the rows'
// leading squares).
Column {
    id: group
    property string title: ""
    default property alias rows: rowColumn.data
    width: parent ? parent.width : 320

    KText {
        objectName: "settingsGroupTitle"
        visible: group.title.length > 0
        x: LayoutMirroring.enabled ? 0 : 4
        width: parent.width - 4
        style: Theme.text.labelMedium
        weight: Font.Bold
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
        text: group.title
        Accessible.role: Accessible.Heading
        Accessible.name: group.title
    }
    Item { width: 1; height: 8; visible: group.title.length > 0 }
    Rectangle {
        id: card
        objectName: "settingsGroupCard"
        width: parent.width
        height: rowColumn.implicitHeight
        radius: Theme.components.card.radius
        color: Theme.components.card.color
        border.width: Theme.components.card.borderWidth
        border.color: Theme.components.card.borderColor
        clip: true

        Column {
            id: rowColumn
            width: parent.width
        }
        Repeater {
            model: Math.max(0, rowColumn.visibleChildren.length - 1)
            delegate: Rectangle {
                required property int index
                objectName: "settingsDivider"
                x: LayoutMirroring.enabled ? 0 : 64
                y: rowColumn.visibleChildren[index + 1].y
                width: card.width - 64
                height: Theme.components.divider.thickness
                color: Theme.components.divider.color
            }
        }
    }
}
