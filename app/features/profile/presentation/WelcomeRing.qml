import QtQuick
import QtQuick.Shapes
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// What is left of the welcome period: the whole circle in the track colour and, from 1 per mille, an arc from 12
// o'clock clockwise over the share left (the per mille comes from C++), with the days left in the middle as a plain
// bold figure. Read aloud as "{left} of {total} days left"; the drawing itself is hidden.
Item {
    id: ring
    objectName: "welcomeRing"

    property int perMille: 0
    property int daysLeft: 0
    property int totalDays: 0
    property real size: 56
    property color fillColor: Theme.colors.primary
    property color trackColor: Theme.colors.surfaceContainerHighest
    property color figureColor: Theme.colors.onSurface
    readonly property real inset: 2
    readonly property real stroke: 4
    readonly property real radius: (size - 2 * inset - stroke) / 2

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.ProgressBar
    Accessible.name: L10n.strings.welcomeRingLabel(daysLeft, totalDays)

    Shape {
        anchors.fill: parent
        Accessible.ignored: true
        ShapePath {
            strokeColor: ring.trackColor
            strokeWidth: ring.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.size / 2
                centerY: ring.size / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                sweepAngle: 360
            }
        }
        ShapePath {
            objectName: "welcomeRingArc"
            strokeColor: ring.perMille >= 1 ? ring.fillColor : "transparent"
            strokeWidth: ring.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.size / 2
                centerY: ring.size / 2
                radiusX: ring.radius
                radiusY: ring.radius
                startAngle: -90
                // Clockwise in both directions of writing: a share of days, not a reading order.
                sweepAngle: 360 * Math.max(0, Math.min(1000, ring.perMille)) / 1000
            }
        }
    }

    Text {
        objectName: "welcomeRingDays"
        readonly property real room: ring.size - 2 * (ring.inset + ring.stroke + 6)
        anchors.centerIn: parent
        width: room
        height: room
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 6
        font.pixelSize: Math.max(6, room * 0.7)
        font.bold: true
        font.family: Theme.fontFamily
        color: ring.figureColor
        textFormat: Text.PlainText
        // The plain decimal figure, never shaped.
        text: String(ring.daysLeft)
        Accessible.ignored: true
    }
}
