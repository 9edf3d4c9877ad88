import QtQuick
import QtQuick.Templates as T
import Kivora.Theme

// The large button of the blocking pages: filled (primary) or outlined (secondary), with a leading icon and a
// busy state that shows a turning mark in place of the label.
T.Button {
    id: control
    property bool primary: true
    property bool busy: false
    property int iconCode: 0
    readonly property var style: primary ? Theme.components.filledButton : Theme.components.outlinedButton

    implicitWidth: Math.max(style.minWidth, contentItem.implicitWidth + 48)
    implicitHeight: style.minHeight
    font: style.font
    Accessible.name: text
    Accessible.role: Accessible.Button

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            visible: !control.busy
            Text {
                visible: control.iconCode !== 0
                text: String.fromCodePoint(control.iconCode)
                textFormat: Text.PlainText
                font.family: Theme.iconFontFamily
                font.pixelSize: 20
                color: label.color
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: !control.enabled ? Theme.components.filledButton.disabledForeground
                       : control.primary ? control.style.foreground : control.style.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Text {
            objectName: "pageButtonBusy"
            anchors.centerIn: parent
            visible: control.busy
            text: String.fromCodePoint(0xF0450)
            textFormat: Text.PlainText
            font.family: Theme.iconFontFamily
            font.pixelSize: 22
            color: label.color
            RotationAnimator on rotation {
                running: control.busy
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
            }
        }
    }

    background: Rectangle {
        radius: control.style.radius
        color: !control.enabled && control.primary ? Theme.components.filledButton.disabledBackground
               : control.style.background
        border.width: control.primary ? 0 : 1
        border.color: control.primary ? "transparent" : control.style.borderColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: label.color
            opacity: control.down ? 0.12 : control.hovered ? 0.06 : 0
        }
    }
}
