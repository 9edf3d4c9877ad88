import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// One labelled switch, one control to screen readers and the keyboard: a click anywhere on the line or Space
// asks for the opposite value. Keeps no value of its own.
T.AbstractButton {
    id: line
    objectName: "autoAcceptSwitch"
    property string label: ""
    property bool value: false
    signal changeRequested(bool value)

    implicitWidth: 320
    implicitHeight: Math.max(48, text.implicitHeight + 16)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checkable: true
    checked: value
    Accessible.onToggleAction: line.changeRequested(!line.value)
    Accessible.onPressAction: line.changeRequested(!line.value)
    onClicked: changeRequested(!value)

    background: FocusRing {
        shown: line.visualFocus
        baseRadius: 12
    }
    contentItem: Item {}
    KText {
        id: text
        anchors.left: parent.left
        anchors.right: knob.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: line.label
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
    }
    Rectangle {
        id: knob
        objectName: "autoAcceptKnob"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 42
        height: 26
        radius: 13
        color: line.value ? Theme.colors.primary : Theme.colors.surfaceContainerHighest
        border.width: line.value ? 0 : 2
        border.color: Theme.colors.outline
        Rectangle {
            x: line.value !== line.mirrored ? parent.width - width - 5 : 5
            anchors.verticalCenter: parent.verticalCenter
            width: line.value ? 18 : 13
            height: width
            radius: width / 2
            color: line.value ? Theme.colors.onPrimary : Theme.colors.outline
        }
    }
}
