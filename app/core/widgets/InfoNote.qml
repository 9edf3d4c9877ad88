import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A tinted note: the symbol (20, primary), 8 px, and the text in the medium body style, wrapping as needed, on
// the primary container at 55 %.
Rectangle {
    id: note
    property string text: ""
    property string glyph: Theme.glyph(Icon.InformationOutline)
    width: parent ? parent.width : 320
    implicitHeight: Math.max(symbol.height, label.implicitHeight) + 24
    radius: 12
    color: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g, Theme.colors.primaryContainer.b, 0.55)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    KIcon {
        id: symbol
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 12
        size: 20
        color: Theme.colors.primary
        text: note.glyph
    }
    KText {
        id: label
        objectName: "infoNoteText"
        anchors.left: symbol.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        style: Theme.text.bodyMedium
        color: Theme.colors.onPrimaryContainer
        wrapMode: Text.Wrap
        text: note.text
        Accessible.ignored: true
    }
}
