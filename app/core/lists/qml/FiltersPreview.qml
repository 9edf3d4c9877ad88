import QtQuick
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Ui

// A filter bar at the top of a plain page with the overlay host over it, for looking at the bar's sheets.
Rectangle {
    id: root
    objectName: "filtersPreview"
    property FilterBarModel filterBar: null
    property SheetHost host: null
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    FilterBar {
        x: 12
        y: 12
        width: root.width - 24
        model: root.filterBar
    }

    OverlayHost { anchors.fill: parent; host: root.host; mirrored: L10n.rightToLeft }
}
