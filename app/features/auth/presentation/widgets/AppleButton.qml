import QtQuick
import QtQuick.Templates as T
import Kivora.Auth
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "Continue with Apple" in Apple's colours: black with white content in the light theme, white with black in the
// dark one; the logo sized from the label's font; the whole button fades while busy.
T.Button {
    id: appleButton
    objectName: "appleButton"
    readonly property AppleButtonModel viewModel: appleState
    readonly property real labelSize: Theme.text.labelLarge.size > 0 ? Theme.text.labelLarge.size : 16
    readonly property real logoHeight: 1.15 * labelSize
    readonly property color ink: Theme.isDark ? "black" : "white"

    width: parent ? parent.width : implicitWidth
    implicitWidth: content.implicitWidth + 48
    implicitHeight: Theme.components.filledButton.minHeight
    focusPolicy: Qt.StrongFocus
    opacity: appleState.busy ? 0.6 : 1
    Behavior on opacity { NumberAnimation { duration: Motion.of(200); easing.type: Easing.OutCubic } }
    Accessible.role: Accessible.Button
    Accessible.name: appleState.label
    Accessible.onPressAction: appleState.signIn()
    Keys.onReturnPressed: appleState.signIn()
    Keys.onEnterPressed: appleState.signIn()
    onClicked: appleState.signIn()

    AppleButtonModel {
        id: appleState
        objectName: "appleButtonModel"
    }

    background: Rectangle {
        radius: Theme.components.filledButton.radius
        color: Theme.isDark ? "white" : "black"
        Rectangle {
            visible: appleButton.visualFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 2
            border.color: Theme.colors.primary
        }
    }
    Item {
        anchors.fill: parent
        z: 1
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 12
            KIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: appleButton.logoHeight
                width: appleButton.logoHeight * 25 / 31
                bottomPadding: 0.12 * appleButton.logoHeight
                color: appleButton.ink
                text: appleState.glyph
            }
            KText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, appleButton.width - 48 - appleButton.logoHeight - 12)
                style: Theme.text.labelLarge
                maximumLineCount: 1
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                color: appleButton.ink
                text: appleState.label
                Accessible.ignored: true
            }
        }
    }
}
