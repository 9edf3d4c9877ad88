import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A small fully rounded status label: the optional symbol (14 px) and a 4 px gap, then the caption in the small
// label style, bold, wrapping inside the width it is given.
Rectangle {
    id: pill
    property string label: ""
    property string glyph: ""
    property color foreground: Theme.colors.onPrimaryContainer
    property color background: Theme.colors.primaryContainer
    readonly property real padH: 10
    readonly property real padV: 4
    implicitWidth: (symbol.visible ? 18 : 0) + caption.implicitWidth + 2 * padH
    implicitHeight: Math.max(caption.implicitHeight, 14) + 2 * padV
    radius: Math.min(height / 2, 999)
    color: background
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        id: row
        anchors.left: parent.left
        anchors.leftMargin: pill.padH
        anchors.verticalCenter: parent.verticalCenter
        width: pill.width - 2 * pill.padH
        spacing: symbol.visible ? 4 : 0
        KIcon {
            id: symbol
            visible: pill.glyph.length > 0
            anchors.verticalCenter: parent.verticalCenter
            size: 14
            color: pill.foreground
            text: pill.glyph
        }
        KText {
            id: caption
            objectName: "pillLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width - (symbol.visible ? 18 : 0))
            style: Theme.text.labelSmall
            weight: Font.Bold
            wrapMode: Text.Wrap
            color: pill.foreground
            text: pill.label
            Accessible.ignored: true
        }
    }
}
