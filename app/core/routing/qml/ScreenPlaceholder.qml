import QtQuick
import Kivora.Ui
import Kivora.L10n

// What a route shows until its feature builds the screen: the framework's placeholder in the direction of the
// active language, its back button named with that language's stock back text.
RoutePlaceholder {
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    backText: L10n.stock.backButtonTooltip
}
