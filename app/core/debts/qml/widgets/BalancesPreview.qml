import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// Balance lines and cards with one person for looking at them: `rows` is a BalanceRows.
Rectangle {
    id: root
    objectName: "balancesPreview"
    property BalanceRows rows: null
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    Column {
        x: 16
        y: 16
        width: Math.min(root.width - 32, 560)
        spacing: 16
        KText { text: root.rows !== null ? root.rows.name : ""; style: Theme.text.titleMedium }
        BalanceLines {
            width: parent.width
            lines: root.rows !== null ? root.rows.lines : []
        }
        FriendBalances {
            width: parent.width
            cards: root.rows !== null ? root.rows.cards : []
        }
    }
}
