import QtQuick
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Widgets
import Kivora.Home

// One currency's balance: its name and debt count, the overall sentence and net amount, the two sides that lead
// to the debts list, and what still waits to be accepted.
Item {
    id: card
    objectName: "currencyCard-" + card.card.currency
    property homeCurrencyCard card
    property bool hidden: false
    property HomeScreenState model
    readonly property color tone: card.card.tone === "owedToMe" ? Theme.kColors.positive
                                  : card.card.tone === "iOwe" ? Theme.kColors.negative : Theme.colors.onSurface
    implicitHeight: column.height + 32

    Rectangle {
        id: shadow
        visible: !Theme.isDark
        anchors.fill: frame
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: 24
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 24
        color: Theme.kColors.card
        border.color: Theme.kColors.cardBorder
        border.width: 1
    }
    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        Row {
            width: parent.width
            spacing: 12
            KText {
                width: parent.width - (count.visible ? count.width + 12 : 0)
                style: Theme.text.labelLarge
                weight: Font.Bold
                color: Theme.colors.onSurfaceVariant
                text: card.card.name
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            KText {
                id: count
                visible: text !== ""
                style: Theme.text.labelMedium
                color: Theme.colors.onSurfaceVariant
                text: card.card.count
            }
        }
        Item { width: 1; height: 12 }
        KText {
            objectName: "cardSentence"
            width: parent.width
            style: Theme.text.bodyMedium
            color: card.tone
            text: card.card.sentence
        }
        Item { width: 1; height: 2 }
        AdaptiveMoneyText {
            objectName: "cardNet"
            width: parent.width
            size: 2
            amount: card.card.net
            currency: card.card.currency
            hidden: card.hidden
            animate: true
            color: card.tone
        }
        Item { width: 1; height: 16 }
        Row {
            width: parent.width
            spacing: 8
            CardSide {
                objectName: "sideOwedToMe"
                width: (parent.width - 8) / 2
                side: card.card.owedToMe
                hidden: card.hidden
                glyph: DebtStyle.incomingGlyph
                tone: Theme.kColors.positive
                tint: Theme.kColors.positiveContainer
                onTapped: if (card.model) card.model.switchTo(side.route)
            }
            CardSide {
                objectName: "sideIOwe"
                width: (parent.width - 8) / 2
                side: card.card.iOwe
                hidden: card.hidden
                glyph: DebtStyle.outgoingGlyph
                tone: Theme.kColors.negative
                tint: Theme.kColors.negativeContainer
                onTapped: if (card.model) card.model.switchTo(side.route)
            }
        }
        Item { width: 1; height: 12; visible: pending.visible }
        Row {
            id: pending
            objectName: "pendingLine"
            visible: card.card.pending !== ""
            width: parent.width
            spacing: 8
            KIcon {
                size: 16
                text: DebtStyle.hourglassGlyph
                color: Theme.kColors.warning
            }
            KText {
                width: parent.width - 24
                style: Theme.text.bodySmall
                text: card.card.pending
                wrapMode: Text.Wrap
            }
        }
    }
}
