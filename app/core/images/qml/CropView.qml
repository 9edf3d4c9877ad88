pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Images
import Kivora.Theme
import Kivora.Ui

// The interactive crop view on the surface-container-highest colour: the photo fitted and centred, zoomed by a
// pinch, the wheel or + and −, moved by a drag or the arrow keys, under the frame with its corner handles. The
// area outside the frame is dimmed with the surface colour (45 % while a finger or the pointer is down, 72 %
// otherwise); the free shape draws the frame's lines (a grid of thirds while pressed), the circle its round mask.
// Changes that do not follow a finger take 200 ms. The photo is never mirrored, in either direction.
// A plain item, not a control template: Qt 6.4 gives a control its template's role (none) over Accessible.role.
Item {
    id: view
    objectName: "cropView"
    required property CropScreenModel crop
    property bool asynchronous: true
    readonly property bool animated: !crop.pressed
    readonly property int duration: Motion.of(200)
    property color dim: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b,
                                         crop.pressed ? 0.45 : 0.72)
    readonly property color line: Qt.rgba(Theme.colors.onSurface.r, Theme.colors.onSurface.g, Theme.colors.onSurface.b, 0.5)
    readonly property rect shownFrame: Qt.rect(frameBox.x, frameBox.y, frameBox.width, frameBox.height)

    activeFocusOnTab: true
    clip: true
    Accessible.role: Accessible.Graphic
    Accessible.name: crop.title
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    onWidthChanged: crop.setViewSize(width, height)
    onHeightChanged: crop.setViewSize(width, height)
    Component.onCompleted: crop.setViewSize(width, height)

    function zoomAboutFrame(factor) {
        const f = crop.frame;
        crop.zoom(factor, f.x + f.width / 2, f.y + f.height / 2);
        crop.endInteraction();
    }
    Keys.onPressed: event => {
        const step = 16;
        switch (event.key) {
        case Qt.Key_Left: crop.pan(-step, 0); break;
        case Qt.Key_Right: crop.pan(step, 0); break;
        case Qt.Key_Up: crop.pan(0, -step); break;
        case Qt.Key_Down: crop.pan(0, step); break;
        case Qt.Key_Plus:
        case Qt.Key_Equal: view.zoomAboutFrame(1.25); break;
        case Qt.Key_Minus: view.zoomAboutFrame(0.8); break;
        default: return;
        }
        event.accepted = true;
    }

    Rectangle { objectName: "cropViewBackground"; anchors.fill: parent; color: Theme.colors.surfaceContainerHighest }

    Image {
        id: photo
        objectName: "cropImage"
        source: view.crop.imageUrl
        asynchronous: view.asynchronous
        cache: false
        smooth: true
        // Shown at most this large; the crop itself uses every pixel.
        sourceSize.width: 2048
        sourceSize.height: 2048
        x: view.crop.photo.x
        y: view.crop.photo.y
        width: view.crop.photo.width
        height: view.crop.photo.height
        rotation: view.crop.rotation
        onStatusChanged: view.crop.setImageShown(status === Image.Ready)
        Behavior on x { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
        Behavior on width { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
        Behavior on height { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
        Behavior on rotation { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
    }

    // The frame as drawn.
    Item {
        id: frameBox
        objectName: "cropFrame"
        visible: view.crop.hasFrame
        x: view.crop.frame.x
        y: view.crop.frame.y
        width: view.crop.frame.width
        height: view.crop.frame.height
        Behavior on x { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
        Behavior on width { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
        Behavior on height { enabled: view.animated; NumberAnimation { duration: view.duration; easing.type: Easing.OutCubic } }
    }

    // Within 20 px of a corner of the frame: that corner's index, else -1.
    function cornerAt(p) {
        const f = crop.frame;
        let best = -1, bestDistance = 0;
        for (let i = 0; i < 4; ++i) {
            const cx = i === 1 || i === 3 ? f.x + f.width : f.x;
            const cy = i >= 2 ? f.y + f.height : f.y;
            const dx = Math.abs(p.x - cx), dy = Math.abs(p.y - cy);
            if (dx > 20 || dy > 20) continue;
            if (best < 0 || dx + dy < bestDistance) { best = i; bestDistance = dx + dy; }
        }
        return best;
    }

    // A drag that starts on a corner handle moves that corner, any other moves the photo; two fingers or the
    // wheel zoom it.
    Item {
        anchors.fill: parent
        // A press takes the keyboard, as a control's does.
        TapHandler {
            onPressedChanged: if (pressed) view.forceActiveFocus(Qt.MouseFocusReason)
        }
        DragHandler {
            id: drag
            objectName: "cropDrag"
            target: null
            // Two fingers are the pinch's.
            maximumPointCount: 1
            property int corner: -1
            // From the pointer to the dragged corner.
            property point grip: Qt.point(0, 0)
            property point last: Qt.point(0, 0)
            onActiveChanged: {
                if (!active) {
                    view.crop.endInteraction();
                    return;
                }
                const p = centroid.pressPosition;
                corner = view.cornerAt(p);
                const f = view.crop.frame;
                grip = Qt.point((corner === 1 || corner === 3 ? f.x + f.width : f.x) - p.x,
                                (corner >= 2 ? f.y + f.height : f.y) - p.y);
                last = p;
                view.crop.beginInteraction();
                follow();
            }
            onCentroidChanged: if (active) follow()
            function follow() {
                const p = centroid.position;
                if (corner >= 0) view.crop.moveCorner(corner, p.x + grip.x, p.y + grip.y);
                else view.crop.pan(p.x - last.x, p.y - last.y);
                last = Qt.point(p.x, p.y);
            }
        }
        PinchHandler {
            id: pinch
            target: null
            property real last: 1
            onActiveChanged: {
                if (active) {
                    last = 1;
                    view.crop.beginInteraction();
                } else {
                    view.crop.endInteraction();
                }
            }
            onUpdated: {
                if (!active || activeScale <= 0) return;
                view.crop.zoom(activeScale / last, centroid.position.x, centroid.position.y);
                last = activeScale;
            }
        }
        WheelHandler {
            target: null
            onWheel: event => {
                view.crop.zoom(Math.pow(2, event.angleDelta.y / 480), point.position.x, point.position.y);
                view.crop.endInteraction();
            }
        }
    }

    // The free shape's dimming, frame line and grid.
    Item {
        anchors.fill: parent
        visible: !view.crop.circle && view.crop.hasFrame
        Rectangle { color: view.dim; width: parent.width; height: frameBox.y }
        Rectangle { color: view.dim; y: frameBox.y + frameBox.height; width: parent.width; height: parent.height - y }
        Rectangle { color: view.dim; y: frameBox.y; width: frameBox.x; height: frameBox.height }
        Rectangle {
            color: view.dim
            x: frameBox.x + frameBox.width
            y: frameBox.y
            width: parent.width - x
            height: frameBox.height
        }
        Rectangle {
            objectName: "cropFrameLine"
            x: frameBox.x
            y: frameBox.y
            width: frameBox.width
            height: frameBox.height
            color: "transparent"
            border.width: 0.6
            border.color: view.line
            Repeater {
                model: view.crop.pressed ? 2 : 0
                Item {
                    id: thirds
                    required property int index
                    anchors.fill: parent
                    Rectangle { color: view.line; x: parent.width * (thirds.index + 1) / 3; width: 0.6; height: parent.height }
                    Rectangle { color: view.line; y: parent.height * (thirds.index + 1) / 3; height: 0.6; width: parent.width }
                }
            }
        }
    }
    Behavior on dim { ColorAnimation { duration: view.duration } }

    CircleCropPainter {
        objectName: "circleCropPainter"
        anchors.fill: parent
        visible: view.crop.circle && view.crop.hasFrame
        frame: view.shownFrame
        maskColor: view.dim
        color: Theme.colors.primary
    }

    Repeater {
        model: 4
        CropHandle {
            required property int index
            visible: view.crop.hasFrame
            corner: index
            frame: view.shownFrame
        }
    }
}
