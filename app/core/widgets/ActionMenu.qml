pragma ComponentBehavior: Bound
import QtQuick
import QtQml
import QtQuick.Controls
import Kivora.Theme
import Kivora.L10n
import Kivora.Widgets
import Kivora.Ui

// A menu or context menu drawn from a view model's ActionList: one row per action, in the list's order, as wide
// as its longest row, mirrored right to left. A chosen row triggers its action through the list.
Menu {
    id: menu
    property ActionList actions: null
    // What had the keyboard when the menu opened: it has it again when the menu closes, and a sheet opened from a
    // row gives it back there too (the overlay host looks for `focusOpener` along the row's parents).
    property Item opener: null
    onAboutToShow: menu.opener = OverlayRules.focusedIn(menu.parent)
    onClosed: OverlayRules.giveBack(menu.parent, menu.opener)

    width: {
        let widest = 0
        for (let i = 0; i < menu.count; ++i) {
            const row = menu.itemAt(i)
            if (row !== null) widest = Math.max(widest, row.implicitWidth)
        }
        return widest + leftPadding + rightPadding
    }
    topPadding: 8
    bottomPadding: 8
    margins: 8
    background: Rectangle {
        radius: Theme.components.popupMenu.radius
        color: Theme.components.popupMenu.background
        border.color: Theme.kColors.cardBorder
    }
    contentItem: ListView {
        readonly property Item focusOpener: menu.opener
        // A popup lives in the window's overlay, outside the screen's mirroring.
        LayoutMirroring.enabled: L10n.rightToLeft
        LayoutMirroring.childrenInherit: true
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: false
        clip: true
        currentIndex: menu.currentIndex
        Accessible.role: Accessible.PopupMenu
    }

    Instantiator {
        model: menu.actions
        delegate: ActionMenuItem {
            onTriggered: if (menu.actions !== null) menu.actions.trigger(actionId)
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object as ActionMenuItem)
        onObjectRemoved: (index, object) => menu.removeItem(object as ActionMenuItem)
    }
}
