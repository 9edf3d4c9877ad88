import QtQuick
import Kivora.Ui

// The press feedback of buttons: `value` goes to 0.98 while pressed and springs back to 1, over 120 ms with an
// ease-out cubic; the control binds its scale to it. It only watches `down` (the control's own pressed state), so
// the control's tap handling stays its own. A request changes the state only while enabled, and only when it
// differs.
Item {
    property bool down: false
    property bool pressed: false
    property real value: pressed ? 0.98 : 1
    visible: false

    onDownChanged: if (enabled && pressed !== down) pressed = down

    Behavior on value {
        NumberAnimation {
            duration: Motion.of(120)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.215, 0.61, 0.355, 1, 1, 1]
        }
    }
}
