import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The failed-load and empty views side by side, for the screen fixtures and the screenshots.
Rectangle {
    id: gallery
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    readonly property real cell: gallery.width >= 1200 ? (gallery.width - 32) / 3 : (gallery.width - 32) / 2
    function noop() {}

    Flow {
        x: 16
        y: 16
        width: gallery.width - 32
        ErrorState {
            width: gallery.cell
            height: 380
            offline: true
            title: L10n.strings.errorOfflineTitle
            message: L10n.strings.errorNetwork
            retry: gallery.noop
        }
        ErrorState {
            width: gallery.cell
            height: 380
            title: L10n.strings.errorLoadTitle
            message: "Maintenance"
            retry: gallery.noop
        }
        EmptyState {
            width: gallery.cell
            height: 380
            glyph: Theme.glyph(Icon.InboxOutline)
            title: L10n.strings.errorLoadTitle
            message: L10n.strings.errorUnknown
            actionLabel: L10n.strings.actionRetry
            action: gallery.noop
        }
    }
}
