import QtQuick
import QtQuick.Shapes
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// Pull-to-refresh in the compact layout: pulling the scroll view inside past its top (it must allow dragging
// over its bounds, as SafeListView does) by the threshold and letting go runs `refreshAction`, and the indicator
// spins until the task (or promise) it returns completes. Only the direct child is watched, never scroll views
// nested deeper. In the desktop layout the child is shown as it is. A task that fails never completes in QML
// (QmlTask calls back on success only), so the action's task catches its own failures.
Item {
    id: frame
    objectName: "refreshWhenDraggable"
    default property Flickable content: null
    property var refreshAction: null
    readonly property bool desktop: LayoutMode.isDesktop(Window.width)
    readonly property bool refreshing: state_.refreshing
    // How far the child is pulled down past its top, and how far it must be pulled for a refresh (the
    // over-drag is damped: about 150 px of finger travel).
    readonly property real pull: frame.content && !frame.desktop ? Math.max(0, -frame.content.verticalOvershoot) : 0
    readonly property real threshold: 64

    onContentChanged: {
        if (!frame.content) return;
        frame.content.parent = frame;
        frame.content.anchors.fill = frame;
    }

    function run() {
        state_.refreshing = true;
        const generation = ++state_.generation;
        const done = function() {
            if (state_.generation === generation) state_.refreshing = false;
        };
        const result = frame.refreshAction ? frame.refreshAction() : null;
        if (result instanceof Promise) result.then(done, done);
        else if (result && typeof result.then === "function") result.then(done);
        else done();
    }

    QtObject {
        id: state_
        property bool refreshing: false
        property bool armed: false
        property int generation: 0
    }

    Connections {
        target: frame.content
        enabled: !frame.desktop
        function onVerticalOvershootChanged() {
            if (frame.content.dragging) state_.armed = frame.pull >= frame.threshold;
        }
        function onDraggingChanged() {
            if (frame.content.dragging) return;
            const armed = state_.armed;
            state_.armed = false;
            if (armed && !state_.refreshing) frame.run();
        }
    }

    // The indicator: a disc with an arc that grows with the pull and spins while the refresh runs.
    Rectangle {
        id: indicator
        objectName: "refreshIndicator"
        readonly property real progress: Math.min(1, frame.pull / frame.threshold)
        visible: !frame.desktop && (frame.refreshing || frame.pull > 0)
        width: 40
        height: 40
        radius: 20
        x: (frame.width - width) / 2
        y: frame.refreshing ? 16 : Math.min(frame.pull, frame.threshold) * 0.6 - 20
        opacity: frame.refreshing ? 1 : progress
        color: Theme.colors.surfaceContainerHigh
        border.width: 1
        border.color: Theme.kColors.cardBorder
        Accessible.role: Accessible.ProgressBar
        Accessible.ignored: !frame.refreshing

        Shape {
            id: arc
            anchors.fill: parent
            anchors.margins: 10
            ShapePath {
                strokeColor: Theme.colors.primary
                strokeWidth: 2.5
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: arc.width / 2
                    centerY: arc.height / 2
                    radiusX: arc.width / 2
                    radiusY: arc.height / 2
                    startAngle: -90
                    sweepAngle: frame.refreshing ? 270 : 270 * indicator.progress
                }
            }
            NumberAnimation on rotation {
                running: frame.refreshing
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
    }
}
