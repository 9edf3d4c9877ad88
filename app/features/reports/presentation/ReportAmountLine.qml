import QtQuick
import Kivora.Theme
import Kivora.Widgets

// One line of a card: the label takes the free width, the icon and amount stand at the end. A strong line's label
// is a small title in the normal colour, any other the body text muted.
Item {
    id: line
    property string text
    property bool strong: false
    property string glyph
    property string amount
    property color color: Theme.colors.onSurface
    implicitHeight: Math.max(label.implicitHeight, 24) + 8

    KText {
        id: label
        anchors.left: parent.left
        anchors.right: value.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        style: line.strong ? Theme.text.titleSmall : Theme.text.bodyMedium
        color: line.strong ? Theme.colors.onSurface : Theme.colors.onSurfaceVariant
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: line.text
    }
    ReportAmount {
        id: value
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        glyph: line.glyph
        text: line.amount
        color: line.color
    }
}
