import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.DebtKernel
import Kivora.Home

// Every analytics card of a home state in the desktop grid, for looking at them (the fixture home-analytics).
Item {
    id: gallery
    property HomeScreenState model
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }
    CardGrid {
        x: 24
        y: 24
        width: gallery.width - 48
        model: gallery.model
    }
}
