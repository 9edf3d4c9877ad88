import QtQuick

// The baseline: one window with one text, the client's default window size.
Window {
    width: 1280
    height: 820
    visible: true
    title: "Bare window"

    Text {
        anchors.centerIn: parent
        text: "Kivora"
    }
}
