import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A round disc with a symbol at 44 % of its diameter: by default the primary colour on the primary container at
// 70 % opacity.
Rectangle {
    id: badge
    property string glyph: ""
    // Drawn mirrored (a direction-bound symbol such as an exit arrow in a right-to-left layout).
    property bool mirrored: false
    property real size: 48
    property color iconColor: Theme.colors.primary
    property color background: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                       Theme.colors.primaryContainer.b, 0.7)
    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    radius: size / 2
    color: background
    Accessible.ignored: true

    KIcon {
        anchors.centerIn: parent
        size: badge.size * 0.44
        color: badge.iconColor
        text: badge.glyph
        transform: Scale { origin.x: badge.size * 0.22; xScale: badge.mirrored ? -1 : 1 }
    }
}
