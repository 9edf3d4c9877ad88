import QtQuick

// Shown from the first frame until the boot ends; it needs nothing from the app, not even its texts.
Rectangle {
    id: splash
    objectName: "bootSplash"
    // The system's brightness, as the host reads it before any theme exists.
    property bool dark: false
    color: dark ? "#001D35" : "#003C67"
    LayoutMirroring.enabled: false

    // The brand mark in its white tone: 79.6875 wide, which makes it 100 high.
    Item {
        objectName: "bootSplashLogo"
        anchors.centerIn: parent
        width: 79.6875
        height: 100
        Rectangle {
            anchors.fill: parent
            radius: width * 0.22
            color: "transparent"
            border.color: "#FFFFFF"
            border.width: 6
        }
        Text {
            anchors.centerIn: parent
            text: "K"
            color: "#FFFFFF"
            font.pixelSize: 56
            font.bold: true
            font.family: "Vazirmatn"
            textFormat: Text.PlainText
        }
    }
}
