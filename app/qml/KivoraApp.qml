import QtQuick

// Placeholder root: the app's name on one page until the router and shells take over.
Rectangle {
    objectName: "kivoraApp"
    color: "#FDFCFF"
    Text {
        objectName: "kivoraAppTitle"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        // "Rabar" wins where it is installed.
        font.family: Qt.fontFamilies().indexOf("Rabar") >= 0 ? "Rabar" : "Vazirmatn"
        font.pixelSize: 28
        color: "#003C67"
        text: "Kivora"
    }
}
