import QtQuick
import QtQuick.Templates as T
import Kivora.Theme

// A control of the shell: reached with Tab, pressed with Space, Enter or a click, one name for screen readers
// (its text), a hover and press wash over its fill, a ring while the keyboard has it, and an optional tooltip.
T.AbstractButton {
    id: control
    property real radius: 12
    property color fill: "transparent"
    // The wash's base colour: onSurface, or the primary colour for a selected control.
    property bool washPrimary: false
    property string tip: ""
    property bool tipShown: hovered

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: control.radius
        color: control.fill
        Behavior on color { ColorAnimation { duration: 200 } }
        Rectangle {
            anchors.fill: parent
            radius: control.radius
            color: control.down ? Theme.components.navigation.pressed
                   : !control.hovered ? "transparent"
                   : control.washPrimary ? Theme.components.navigation.selectedHover : Theme.components.navigation.hover
        }
        Rectangle {
            objectName: "focusRing"
            visible: control.visualFocus
            anchors.fill: parent
            anchors.margins: -2
            radius: control.radius + 2
            color: "transparent"
            border.width: 2
            border.color: Theme.components.navigation.focusRing
        }
    }

    ShellToolTip { visible: control.tip.length > 0 && control.tipShown; text: control.tip }
}
