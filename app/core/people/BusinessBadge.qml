import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The business badge over an avatar's corner: a highest surface-container disc with a ring of 0.1 x the diameter in the
// card colour and a storefront symbol, announced as a business account.
Rectangle {
    id: badge
    property real diameter: 20
    width: diameter
    height: diameter
    // From the width, which a loader may set instead of the diameter.
    radius: width / 2
    color: Theme.colors.surfaceContainerHighest
    border.width: 0.1 * width
    border.color: Theme.kColors.card
    Accessible.role: Accessible.Graphic
    Accessible.name: L10n.strings.businessAccount

    KIcon {
        anchors.centerIn: parent
        size: badge.width * 0.6
        color: Theme.colors.onSurfaceVariant
        text: Theme.glyph(Icon.Storefront)
    }
}
