import QtQuick
import QtQuick.Shapes

// A turning three-quarter ring (drawn with Shapes: the software renderer has no shader effects).
Item {
    id: spinner
    property real stroke: 2.4
    property color color: "black"
    property bool running: visible
    implicitWidth: 22
    implicitHeight: 22
    Accessible.ignored: true

    Shape {
        id: ring
        anchors.fill: parent
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.width / 2
                centerY: spinner.height / 2
                radiusX: Math.max(0, spinner.width / 2 - spinner.stroke / 2)
                radiusY: Math.max(0, spinner.height / 2 - spinner.stroke / 2)
                startAngle: -90
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            running: spinner.running
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
        }
    }
}
