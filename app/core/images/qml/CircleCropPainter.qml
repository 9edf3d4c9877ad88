import QtQuick
import QtQuick.Shapes

// The circle shape's mask: the whole view in the mask colour with the circle inscribed in the square frame left
// clear, so the photo shows through a round window, and that circle's outline, 2 px in the painter's colour. No
// grid.
Shape {
    id: painter
    property rect frame: Qt.rect(0, 0, 0, 0)
    property color maskColor: "transparent"
    property color color: "black"
    readonly property real centreX: frame.x + frame.width / 2
    readonly property real centreY: frame.y + frame.height / 2

    ShapePath {
        objectName: "circleMask"
        fillColor: painter.maskColor
        strokeColor: "transparent"
        fillRule: ShapePath.OddEvenFill
        startX: 0
        startY: 0
        PathLine { x: painter.width; y: 0 }
        PathLine { x: painter.width; y: painter.height }
        PathLine { x: 0; y: painter.height }
        PathLine { x: 0; y: 0 }
        PathMove { x: painter.frame.x; y: painter.centreY }
        PathArc { x: painter.frame.x + painter.frame.width; y: painter.centreY; radiusX: painter.frame.width / 2; radiusY: painter.frame.height / 2 }
        PathArc { x: painter.frame.x; y: painter.centreY; radiusX: painter.frame.width / 2; radiusY: painter.frame.height / 2 }
    }
    ShapePath {
        objectName: "circleOutline"
        fillColor: "transparent"
        strokeColor: painter.color
        strokeWidth: 2
        PathAngleArc {
            centerX: painter.centreX
            centerY: painter.centreY
            radiusX: painter.frame.width / 2
            radiusY: painter.frame.height / 2
            startAngle: 0
            sweepAngle: 360
        }
    }
}
