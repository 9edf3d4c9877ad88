import QtQuick
import QtQuick.Templates as T

// The final screen of a build whose API address is not allowed: one centred text and the one thing that can be
// done, closing the app (it cannot recover by itself; a new start is the way to try again). It draws before any
// theme exists, in the system's brightness.
Rectangle {
    id: failure
    objectName: "bootFailure"
    required property string message
    required property string closeLabel
    required property bool rightToLeft
    property bool dark: false
    // Quits the app; the entry connects the engine's quit to the application.
    signal closeRequested()
    onCloseRequested: Qt.quit()

    readonly property color foreground: dark ? "#FAFAFA" : "#1A1C1E"
    readonly property color accent: dark ? "#9DCAFF" : "#003C67"
    readonly property color onAccent: dark ? "#003257" : "#FFFFFF"
    // "Rabar" wins where it is installed.
    readonly property string family: Array.from(Qt.fontFamilies()).includes("Rabar") ? "Rabar" : "Vazirmatn"
    color: dark ? "#09090B" : "#FFFFFF"
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        spacing: 24

        Text {
            objectName: "bootFailureMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.family: failure.family
            font.pixelSize: 16
            color: failure.foreground
            text: failure.message
        }

        T.Button {
            id: close
            objectName: "bootFailureClose"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: Math.max(120, implicitContentWidth + 48)
            implicitHeight: 48
            text: failure.closeLabel
            focus: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: failure.closeRequested()
            contentItem: Text {
                text: close.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: failure.family
                font.pixelSize: 14
                font.weight: Font.Medium
                color: failure.onAccent
            }
            background: Rectangle {
                radius: 14
                color: failure.accent
                border.width: close.visualFocus ? 2.5 : 0
                border.color: failure.foreground
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: failure.onAccent
                    opacity: close.down ? 0.12 : close.hovered ? 0.06 : 0
                }
            }
        }
    }
}
