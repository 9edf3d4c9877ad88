import QtQuick
import QtQuick.Shapes
import Kivora.Theme

// The gradient card: the colour set's hero gradient from the top start to the bottom end corner, radius 24, 24 px
// inside. `contentColor` is the on-hero colour its texts and icons take. The rounded shape is a Shapes path with a
// linear gradient fill (no shader).
Item {
    id: card
    default property alias content: holder.data
    readonly property color contentColor: Theme.kColors.onHero
    readonly property real r: Math.min(24, width / 2, height / 2)
    readonly property bool mirrored: LayoutMirroring.enabled
    width: parent ? parent.width : 320
    implicitHeight: holder.childrenRect.height + 48

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: card.mirrored ? card.width : 0
                y1: 0
                x2: card.mirrored ? 0 : card.width
                y2: card.height
                GradientStop { position: 0; color: Theme.kColors.heroStart }
                GradientStop { position: 1; color: Theme.kColors.heroEnd }
            }
            startX: card.r
            startY: 0
            PathLine { x: card.width - card.r; y: 0 }
            PathArc { x: card.width; y: card.r; radiusX: card.r; radiusY: card.r }
            PathLine { x: card.width; y: card.height - card.r }
            PathArc { x: card.width - card.r; y: card.height; radiusX: card.r; radiusY: card.r }
            PathLine { x: card.r; y: card.height }
            PathArc { x: 0; y: card.height - card.r; radiusX: card.r; radiusY: card.r }
            PathLine { x: 0; y: card.r }
            PathArc { x: card.r; y: 0; radiusX: card.r; radiusY: card.r }
        }
    }
    Item {
        id: holder
        x: 24
        y: 24
        width: card.width - 48
        height: childrenRect.height
    }
}
