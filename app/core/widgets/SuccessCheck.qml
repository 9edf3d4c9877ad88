import QtQuick
import Kivora.Ui
import Kivora.Widgets

// The success mark: two discs pop in and the tick draws itself, once, over 750 ms when the mark is shown; under
// reduced motion it shows complete at once. Later changes never replay it; a new mark plays again.
Item {
    id: check
    objectName: "successCheck"
    property real size: 96
    // The animation's value, 0 to 1.
    property real value: 0
    implicitWidth: size
    implicitHeight: size

    function sync() {
        if (Motion.reduced) {
            if (animation.running) animation.stop();
            check.value = 1;
        } else if (check.value === 0 && !animation.running) {
            animation.start();
        }
    }
    Component.onCompleted: sync()

    Connections {
        target: Motion
        function onReducedChanged() { check.sync(); }
    }

    NumberAnimation {
        id: animation
        target: check
        property: "value"
        from: 0
        to: 1
        duration: 750
    }

    CheckPainter {
        id: painter
        objectName: "checkPainter"
        anchors.centerIn: parent
        width: check.size * painter.room
        height: width
        value: check.value
    }
}
