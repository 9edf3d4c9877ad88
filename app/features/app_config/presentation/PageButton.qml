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

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            Text {
                id: mark
                objectName: control.busy ? "pageButtonBusy" : "pageButtonIcon"
                visible: control.busy || control.iconCode !== 0
                text: String.fromCodePoint(control.busy ? 0xF0450 : control.iconCode)
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 20
                color: label.color
                anchors.verticalCenter: parent.verticalCenter
                RotationAnimator on rotation {
                    running: control.busy
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                    onStopped: mark.rotation = 0
                }
            }
            Text {
                id: label
                objectName: "pageButtonLabel"
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: !control.enabled ? Theme.components.filledButton.disabledForeground : control.style.foreground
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
            color: label.color
            opacity: control.down ? 0.12 : control.hovered ? 0.06 : 0
        }
    }
}
