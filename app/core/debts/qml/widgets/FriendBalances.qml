pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Widgets

// One small card per currency with a person, every direction included, of equal widths 12 apart: the
// currency, the absolute net and who owes whom. `cards` are the rows of BalanceRows or of the shared-debts model.
Row {
    id: row
    objectName: "friendBalances"
    property var cards: []
    spacing: 12
    readonly property real cardWidth: cards.length > 0 ? (width - spacing * (cards.length - 1)) / cards.length : 0

    Repeater {
        model: row.cards
        delegate: Rectangle {
            id: card
            required property var modelData
            objectName: "friendBalanceCard"
            width: row.cardWidth
            height: column.implicitHeight + 24
            radius: 16
            color: Theme.kColors.card
            border.width: 1
            border.color: Theme.kColors.cardBorder
            Column {
                id: column
                x: 12
                y: 12
                width: card.width - 24
                spacing: 0
                KText {
                    text: card.modelData.currency
                    style: Theme.text.labelMedium
                    color: Theme.colors.onSurfaceVariant
                }
                Item { width: 1; height: 4 }
                AdaptiveMoneyText {
                    width: column.width
                    amount: card.modelData.amount
                    currency: card.modelData.currencyCode
                    size: 1
                    color: card.modelData.color
                }
                Item { width: 1; height: 2 }
                KText {
                    objectName: "friendBalanceSentence"
                    width: column.width
                    text: card.modelData.sentence
                    style: Theme.text.bodySmall
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
