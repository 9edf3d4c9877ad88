pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Widgets
import Kivora.Home

// "Your balances" with the currency switch (more than one card currency), then the cards side by side.
Column {
    id: summary
    objectName: "summaryRow"
    property var data_
    property bool hidden: false
    property HomeScreenState model
    spacing: 8

    Row {
        width: parent.width
        spacing: 16
        HomeSectionHeader {
            width: parent.width - (toggle.visible ? toggle.width + 16 : 0)
            anchors.verticalCenter: parent.verticalCenter
            title: L10n.strings.homeSummaryTitle
            actionLabel: L10n.strings.seeAllDebts
            action: () => summary.model.seeAllDebts()
        }
        CurrencySwitch {
            id: toggle
            visible: summary.model.currencySwitch
            width: 200
            model: summary.model
        }
    }
    Row {
        id: cards
        width: parent.width
        spacing: 16
        Repeater {
            model: summary.model.cards
            CurrencyCard {
                required property homeCurrencyCard modelData
                width: (cards.width - cards.spacing * (summary.model.cards.length - 1)) / summary.model.cards.length
                card: modelData
                hidden: summary.model.hidden
                model: summary.model
            }
        }
    }
}
