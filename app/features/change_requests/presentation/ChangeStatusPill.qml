import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A request's status as a pill in its colour pair (label and colours from the view model); no icon, no action.
// The kit's pill without its symbol slot: a line of the inbox makes one for every request that scrolls in.
Rectangle {
    id: pill
    objectName: "changeStatusPill"
    property string label: ""
    property color foreground: Theme.colors.onPrimaryContainer
    property color background: Theme.colors.primaryContainer
    implicitWidth: caption.implicitWidth + 20
    implicitHeight: Math.max(caption.implicitHeight, 14) + 8
    radius: height / 2
    color: pill.background
    Accessible.role: Accessible.StaticText
    Accessible.name: pill.label

    KText {
        id: caption
        objectName: "pillLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, pill.width - 20)
        style: Theme.text.labelSmall
        weight: Font.Bold
        wrapMode: Text.Wrap
        color: pill.foreground
        text: pill.label
        Accessible.ignored: true
    }
}
