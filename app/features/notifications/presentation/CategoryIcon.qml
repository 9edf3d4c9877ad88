import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A category's circular badge: the colour pair of its tone ("amber", "tertiary" or "primary") with the glyph at
// half the size (or `glyphSize`).
Rectangle {
    id: badge
    property string glyph: ""
    property string tone: "primary"
    property real size: 44
    property real glyphSize: size / 2
    readonly property color foreground: tone === "amber" ? Theme.kColors.onWarningContainer
                                        : tone === "tertiary" ? Theme.colors.onTertiaryContainer
                                        : Theme.colors.onPrimaryContainer
    width: size
    height: size
    radius: size / 2
    color: tone === "amber" ? Theme.kColors.warningContainer
           : tone === "tertiary" ? Theme.colors.tertiaryContainer
           : Theme.colors.primaryContainer
    Accessible.ignored: true

    KIcon {
        anchors.centerIn: parent
        size: badge.glyphSize
        color: badge.foreground
        text: badge.glyph
    }
}
