import QtQuick

// The final screen of a build whose API address is not allowed: one centred text, no controls.
Rectangle {
    id: failure
    objectName: "bootFailure"
    required property string message
    required property bool rightToLeft
    color: "#FFFFFF"
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    Text {
        objectName: "bootFailureMessage"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        // "Rabar" wins where it is installed.
        font.family: Qt.fontFamilies().indexOf("Rabar") >= 0 ? "Rabar" : "Vazirmatn"
        font.pixelSize: 16
        color: "#1A1C1E"
        text: failure.message
    }
}
