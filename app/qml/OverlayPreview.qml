import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui

// The overlay host alone over a plain page, laid out in the language's direction as the root app does, for the
// screen fixtures and the screenshots.
Rectangle {
    id: preview
    property SheetHost host: null
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    OverlayHost { anchors.fill: parent; host: preview.host; mirrored: L10n.rightToLeft }
}
