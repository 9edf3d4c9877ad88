import QtQuick
import Kivora.Widgets
import Kivora.Theme

// What flies for the card between screens: a white rounded square with the card's shadow and a navy QR icon at
// 60 % of its size.
Item {
    id: shuttle
    objectName: "qrHeroShuttle"
    implicitWidth: 64
    implicitHeight: 64
    Rectangle {
        y: 2
        width: parent.width
        height: parent.height
        radius: 16
        color: "#0F1B26"
        opacity: 0.08
    }
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "#FFFFFF"
        KIcon {
            anchors.centerIn: parent
            text: Theme.glyph(Icon.Qrcode)
            size: Math.min(shuttle.width, shuttle.height) * 0.6
            color: "#003C67"
        }
    }
}
