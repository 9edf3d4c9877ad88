import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui

// The waiting-to-send section on a plain page with the overlay host over it, for looking at it and its sheet.
Rectangle {
    id: root
    objectName: "outboxPreview"
    property OutboxItemsModel model: null
    property OutboxListState actions: null
    property SheetHost host: null
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    OutboxSection {
        anchors.left: parent.left
        anchors.leftMargin: 16
        y: 16
        width: Math.min(root.width - 32, 640)
        model: root.model
        actions: root.actions
    }

    OverlayHost { anchors.fill: parent; host: root.host; mirrored: L10n.rightToLeft }
}
