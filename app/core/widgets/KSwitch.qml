import QtQuick
import QtQuick.Templates as T
import Kivora.Theme

// The kit's switch. A row that holds it speaks for it, so it is out of the accessibility tree and takes no focus.
T.Switch {
    id: control
    objectName: "kitSwitch"
    focusPolicy: Qt.NoFocus
    Accessible.ignored: true
    implicitWidth: 52
    implicitHeight: 32

    indicator: Rectangle {
        width: 52
        height: 32
        radius: 16
        color: control.checked ? Theme.colors.primary : Theme.colors.surfaceContainerHighest
        border.width: control.checked ? 0 : 2
        border.color: Theme.colors.outline
        Rectangle {
            // The knob goes to the end when on, which is the left right to left.
            x: control.checked !== control.mirrored ? parent.width - width - (control.checked ? 6 : 8) : (control.checked ? 6 : 8)
            anchors.verticalCenter: parent.verticalCenter
            width: control.checked ? 22 : 16
            height: width
            radius: width / 2
            color: control.checked ? Theme.colors.onPrimary : Theme.colors.outline
        }
    }
}
