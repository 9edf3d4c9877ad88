pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Debts
import Kivora.Theme
import Kivora.Widgets
import Kivora.L10n

// "Waiting for you" with its cards, 12 apart; nothing without cards.
Column {
    id: waiting
    objectName: "debtsWaiting"
    property DebtsScreenModel model: null
    readonly property var cards: model !== null ? model.waitingCards : []
    visible: cards.length > 0
    spacing: 12

    HomeSectionHeader {
        width: waiting.width
        title: waiting.model !== null ? waiting.model.waitingTitle : ""
        count: waiting.cards.length
    }
    Repeater {
        model: waiting.cards
        delegate: WaitingCard {
            required property var modelData
            width: waiting.width
            item: modelData
            onTapped: waiting.model.openWaiting(modelData.location)
        }
    }
}
