import QtQuick
import Kivora.Theme
import Kivora.Widgets

// An amount with its direction: the icon (16 px, none when empty), 4 px, the amount in the same colour. Takes only
// the width it needs.
Row {
    id: amount
    property string glyph
    property string text
    property color color: Theme.colors.onSurface
    property real iconSize: 16
    spacing: glyph.length > 0 ? 4 : 0

    KIcon {
        visible: amount.glyph.length > 0
        anchors.verticalCenter: parent.verticalCenter
        size: amount.iconSize
        color: amount.color
        text: amount.glyph
    }
    KText {
        anchors.verticalCenter: parent.verticalCenter
        style: Theme.text.bodyLarge
        color: amount.color
        textFormat: Text.PlainText
        text: amount.text
    }
}
