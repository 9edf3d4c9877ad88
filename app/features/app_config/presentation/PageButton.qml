import QtQuick
import QtQuick.Templates as T
import Kivora.Theme

// The large button of the blocking pages: filled (primary) or outlined (secondary), with a leading icon. While
// busy a turning mark takes the icon's place and the label stays, so the button still says what it does. Space
// or Enter presses it; the keyboard's place shows as a ring.
T.Button {
    id: control
    property bool primary: true
    property bool busy: false
    property int iconCode: 0
    readonly property var style: primary ? Theme.components.filledButton : Theme.components.outlinedButton

    implicitWidth: Math.max(style.minWidth, contentItem.implicitWidth + 48)
    implicitHeight: style.minHeight
    font: style.font
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.role: Accessible.Button
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // The label's colour, which the icon and the pressed tint share.
    readonly property color foreground: !enabled ? Theme.components.filledButton.disabledForeground : style.foreground

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 8
            Text {
                objectName: "pageButtonIcon"
                visible: !control.busy && control.iconCode !== 0
                text: String.fromCodePoint(control.iconCode)
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 20
                color: control.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "pageButtonBusy"
                visible: control.busy
                text: String.fromCodePoint(0xF0450)
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 20
                color: control.foreground
                anchors.verticalCenter: parent.verticalCenter
                RotationAnimator on rotation {
                    running: control.busy
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                }
            }
            Text {
                objectName: "pageButtonLabel"
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    background: Rectangle {
        radius: control.style.radius
        color: !control.enabled && control.primary ? Theme.components.filledButton.disabledBackground
               : control.style.background
        border.width: control.visualFocus ? 2.5 : control.primary ? 0 : 1
        border.color: control.visualFocus ? (control.primary ? Theme.colors.onSurface : Theme.colors.primary)
                      : control.primary ? "transparent" : control.style.borderColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.foreground
            opacity: control.down ? 0.12 : control.hovered ? 0.06 : 0
        }
    }
}
