import QtQuick
import Kivora.Theme

// One corner of the crop frame: two bars 30 × 5 in the primary colour along the frame's edges. The view's drag
// takes a press within 20 px of the corner as a drag of this corner.
Item {
    id: handle
    required property int corner
    // The frame as drawn.
    required property rect frame
    readonly property bool atRight: corner === 1 || corner === 3
    readonly property bool atBottom: corner >= 2
    readonly property real reach: 20

    objectName: "cropHandle" + corner
    width: 2 * reach
    height: 2 * reach
    x: (atRight ? frame.x + frame.width : frame.x) - reach
    y: (atBottom ? frame.y + frame.height : frame.y) - reach

    Rectangle {
        color: Theme.colors.primary
        width: 30
        height: 5
        x: handle.atRight ? handle.reach - width : handle.reach
        y: handle.atBottom ? handle.reach - height : handle.reach
    }
    Rectangle {
        color: Theme.colors.primary
        width: 5
        height: 30
        x: handle.atRight ? handle.reach - width : handle.reach
        y: handle.atBottom ? handle.reach - height : handle.reach
    }
}
