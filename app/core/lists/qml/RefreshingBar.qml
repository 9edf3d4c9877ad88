import QtQuick
import Kivora.Theme
import Kivora.Ui

// The 2 px line shown while a list refreshes: indeterminate only while shown and motion is not reduced,
// otherwise still at 0 (nothing drawn on the transparent track).
Item {
    id: bar
    objectName: "refreshingBar"
    property bool shown: false
    readonly property bool running: shown && !Motion.reduced

    implicitHeight: 2
    clip: true
    opacity: shown ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: Motion.of(200) }
    }
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        id: runner
        objectName: "refreshingLine"
        width: bar.width * 0.35
        height: bar.height
        color: Theme.colors.primary
        visible: bar.running
        NumberAnimation on x {
            from: -runner.width
            to: bar.width
            duration: 1200
            loops: Animation.Infinite
            running: bar.running
        }
    }
}
