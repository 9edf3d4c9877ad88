pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Debts
import Kivora.Theme
import Kivora.Widgets
import Kivora.L10n

// "Waiting for you" with its cards, 12 apart; nothing without cards. The cards follow the pending actions.
Column {
    id: waiting
    objectName: "debtsWaiting"
    property DebtsScreenModel model: null
    // Fixtures hand in cards of their own.
    property WaitingCardsModel cardsModel: ownCards
    readonly property var cards: cardsModel !== null ? cardsModel.cards : []
    visible: cards.length > 0
    spacing: 12

    WaitingCardsModel { id: ownCards }

    HomeSectionHeader {
        width: waiting.width
        title: waiting.model !== null ? waiting.model.waitingTitle : ""
        count: waiting.cards.length
    }
    Repeater {
        model: waiting.cards
        delegate: WaitingCard {
            required property var modelData
            required property int index
            objectName: "waitingCard_" + index
            width: waiting.width
            type: modelData.type
            title: modelData.title
            subtitle: modelData.subtitle
            hasAmount: modelData.hasAmount
            amount: modelData.amount
            currency: modelData.currency
            amountColor: modelData.hasAmountColor ? modelData.amountColor : Theme.colors.onSurface
            detail: modelData.detail
            accessibleName: modelData.accessibleName
            canAccept: modelData.canAccept
            canReject: modelData.canReject
            review: modelData.review
            onOpened: waiting.cardsModel.open(index)
            onAccepted: waiting.cardsModel.accept(index)
            onRejected: waiting.cardsModel.reject(index)
            onReviewed: waiting.cardsModel.review(index)
        }
    }
}
