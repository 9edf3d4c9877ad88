import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// An entry card's "More": the look and feel of a compact text AppButton with only its glyph (the tint, the press
// scale, the keyboard's ring, the selection click), in the few items a list row can afford: every card of a
// scroll makes one. The menu itself is made when it is pressed.
T.Button {
    id: control
    signal activated()

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    // AppButton's compact measure: the 18-px glyph and its 6-px gap inside 16 px a side; 40 high in a 48 target.
    implicitWidth: 18 + 6 + 2 * 16
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.onPressAction: control.activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    onClicked: activate()

    function activate(): void {
        Haptics.selection()
        control.activated()
    }

    scale: press.value
    PressScale {
        id: press
        down: control.down
    }

    StateLayer {
        id: tint
        anchors.fill: undefined
        y: (control.height - height) / 2
        width: control.width
        height: 40
        radius: 12
        color: Theme.colors.primary
        pressed: control.down
        hovered: control.hovered
    }
    FocusRing {
        anchors.fill: tint
        shown: control.visualFocus
        margin: 3
        baseRadius: tint.radius
    }
    KIcon {
        anchors.centerIn: parent
        size: 18
        color: Theme.colors.primary
        text: Theme.glyph(Icon.DotsVertical)
    }
}
