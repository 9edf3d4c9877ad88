import QtQuick
import Kivora.Theme

// Where the keyboard is: a 2 px ring in the primary colour around its parent, `margin` outside it (negative:
// inside), shown only while `shown`.
Rectangle {
    property bool shown: false
    property real margin: 0
    property real baseRadius: 0

    visible: shown
    anchors.fill: parent
    anchors.margins: -margin
    radius: baseRadius + margin
    color: "transparent"
    border.width: 2
    border.color: Theme.colors.primary
}
