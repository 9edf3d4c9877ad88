import QtQuick
import Kivora.Widgets

// The money-flow badge: a circle with a bold arrow at 0.48 of its size, in the colours it is given.
Rectangle {
    id: badge
    property string glyph: ""
    property color foreground
    property color background
    property real size: 40
    width: size
    height: size
    radius: size / 2
    color: background
    KIcon {
        anchors.centerIn: parent
        size: badge.size * 0.48
        color: badge.foreground
        font.bold: true
        text: badge.glyph
    }
}
