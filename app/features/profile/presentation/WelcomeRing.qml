import QtQuick
import QtQuick.Shapes
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// A ring filled by the share of days left of the welcome period, with the days left inside.
Item {
    id: ring
    objectName: "welcomeRing"

    property int daysLeft: 0
    property int totalDays: 0
    property real size: 56
    readonly property real share: totalDays > 0 ? Math.max(0, Math.min(1, daysLeft / totalDays)) : 0
    readonly property real stroke: Math.max(3, size / 10)

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar
    Accessible.name: L10n.strings.welcomeRingLabel(daysLeft, totalDays)

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: Theme.colors.primaryContainer
            strokeWidth: ring.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.size / 2
                centerY: ring.size / 2
                radiusX: (ring.size - ring.stroke) / 2
                radiusY: (ring.size - ring.stroke) / 2
                startAngle: -90
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: Theme.colors.primary
            strokeWidth: ring.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.size / 2
                centerY: ring.size / 2
                radiusX: (ring.size - ring.stroke) / 2
                radiusY: (ring.size - ring.stroke) / 2
                startAngle: -90
                // Clockwise in both directions of writing: a day count, not a reading order.
                sweepAngle: 360 * ring.share
            }
        }
    }

    KText {
        objectName: "welcomeRingDays"
        anchors.centerIn: parent
        style: Theme.text.titleSmall
        text: L10n.format.digits(String(ring.daysLeft))
        Accessible.ignored: true
    }
}
