import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The small storefront mark after a business account's name, in the on-surface-variant colour.
KIcon {
    property real iconSize: 14
    size: iconSize
    color: Theme.colors.onSurfaceVariant
    text: Theme.glyph(Icon.Storefront)
    Accessible.ignored: false
    Accessible.role: Accessible.Graphic
    Accessible.name: L10n.strings.businessAccount
}
