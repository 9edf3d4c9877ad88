import QtQuick
import QtQuick.Controls
import Kivora.Theme
import Kivora.L10n

// A menu of the debts screens in the theme's menu colours, its rows mirrored right to left and as wide as its
// longest row (the style's menu is a white box of fixed width, which cut longer labels).
Menu {
    id: menu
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
        // A popup lives in the window's overlay, outside the screen's mirroring.
        LayoutMirroring.enabled: L10n.rightToLeft
        LayoutMirroring.childrenInherit: true
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: false
        clip: true
        currentIndex: menu.currentIndex
    }
}
