import QtQuick
import QtQuick.Shapes

// The uploaded fraction as a white arc over a faint full ring.
Item {
    id: ring
    property real progress: 0
    property real stroke: 3
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.35)
            strokeWidth: ring.stroke
            fillColor: "transparent"
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: Math.max(0, ring.width / 2 - ring.stroke / 2)
                radiusY: Math.max(0, ring.height / 2 - ring.stroke / 2)
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: "white"
            strokeWidth: ring.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: Math.max(0, ring.width / 2 - ring.stroke / 2)
                radiusY: Math.max(0, ring.height / 2 - ring.stroke / 2)
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, ring.progress))
            }
        }
    }
}
