import QtQuick
import Kivora.Theme
import Kivora.Ui

// The page dots: 8 high with round ends and 4 either side; the current one 22 wide in the primary colour, the
// others 8 wide in the outline colour at 30 %.
Row {
    id: dots
    objectName: "onboardingDots"
    property int count: 3
    property int current: 0
    Accessible.ignored: true

    Repeater {
        model: dots.count
        Item {
            id: slot
            required property int index
            readonly property bool active: index === dots.current
            width: dot.width + 8
            height: 8
            Rectangle {
                id: dot
                objectName: "onboardingDot" + slot.index
                x: 4
                width: slot.active ? 22 : 8
                height: 8
                radius: 4
                color: slot.active ? Theme.colors.primary
                                   : Qt.rgba(Theme.colors.outline.r, Theme.colors.outline.g, Theme.colors.outline.b, 0.3)
                Behavior on width { NumberAnimation { duration: Motion.of(250); easing.type: Easing.OutCubic } }
                Behavior on color { ColorAnimation { duration: Motion.of(250); easing.type: Easing.OutCubic } }
            }
        }
    }
}
