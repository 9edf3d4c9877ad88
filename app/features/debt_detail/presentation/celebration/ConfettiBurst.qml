import QtQuick
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Ui

// One burst of 70 pieces (seed 7) over the space it is given: a single linear 1.4 s run, then nothing. Under
// reduced motion (read again whenever it changes) nothing starts and nothing is drawn. It takes no input.
Item {
    id: burst
    objectName: "confettiBurst"
    // The burst starts the first time it is active.
    property bool active: true
    readonly property bool reduced: Motion.reduced
    readonly property bool running: run.running
    property alias progress: painter.progress
    enabled: false

    function startOnce(): void {
        if (burst.reduced) {
            run.stop()
            return
        }
        if (burst.active && painter.progress === 0 && !run.running) run.start()
    }
    // Pictures of a screen hold the burst at one point of its run.
    function hold(t: real): void {
        run.stop()
        painter.progress = t
    }
    onActiveChanged: startOnce()
    onReducedChanged: startOnce()
    Component.onCompleted: startOnce()

    ConfettiPainter {
        id: painter
        objectName: "confettiPainter"
        anchors.fill: parent
        visible: !burst.reduced && painter.progress > 0 && painter.progress < 1
        count: 70
        seed: 7
        colors: [Theme.kColors.positive, Theme.kColors.warning, Theme.colors.primary,
                 Theme.kColors.oneTime.accent, Theme.kColors.open.accent, Theme.kColors.installment.accent]
    }

    NumberAnimation {
        id: run
        target: painter
        property: "progress"
        from: 0
        to: 1
        duration: 1400
        easing.type: Easing.Linear
    }
}
