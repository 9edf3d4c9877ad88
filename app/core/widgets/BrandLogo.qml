import QtQuick
import QtQuick.Shapes
import Kivora.L10n
import Kivora.Theme

// The brand mark, drawn (our own simple mark: a bold rounded K with a dot, in the 320 x 255 box): `size` is the
// shown height, the width follows the box. `tone`: Auto (white in the dark theme, navy in the light one), Navy or
// White. One image named after the app where a catalog is installed; without one it has no label.
Item {
    id: logo

    enum Tone { Auto, Navy, White }

    property real size: 48
    property int tone: BrandLogo.Auto

    readonly property bool white: tone === BrandLogo.White || (tone === BrandLogo.Auto && Theme.isDark)
    readonly property color ink: white ? "#FFFFFF" : "#003C67"
    readonly property real s: size / 255

    implicitHeight: size
    implicitWidth: size * 320 / 255
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: L10n.strings ? L10n.strings.appName : ""

    Shape {
        objectName: "brandMark"
        anchors.fill: parent
        Accessible.ignored: true
        // The stem and the two arms, stroked with round ends.
        ShapePath {
            strokeColor: logo.ink
            strokeWidth: 58 * logo.s
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 62 * logo.s; startY: 36 * logo.s
            PathLine { x: 62 * logo.s; y: 219 * logo.s }
            PathMove { x: 214 * logo.s; y: 36 * logo.s }
            PathLine { x: 104 * logo.s; y: 134 * logo.s }
            PathLine { x: 214 * logo.s; y: 219 * logo.s }
        }
        // The dot beside the upper arm.
        ShapePath {
            strokeWidth: -1
            fillColor: logo.ink
            startX: 284 * logo.s; startY: 92 * logo.s
            PathArc { x: 284 * logo.s; y: 162 * logo.s; radiusX: 35 * logo.s; radiusY: 35 * logo.s }
            PathArc { x: 284 * logo.s; y: 92 * logo.s; radiusX: 35 * logo.s; radiusY: 35 * logo.s }
        }
    }
}
