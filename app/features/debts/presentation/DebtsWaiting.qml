pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.DebtKernel
import Kivora.Debts
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// "Waiting for you" with its cards, 12 apart; nothing without cards. The cards follow the pending actions; while
// the list shows some people's debts only, only what those people wait on.
Column {
    id: waiting
    objectName: "debtsWaiting"
    property DebtsScreenModel model: null
    // Fixtures hand in cards of their own.
    property WaitingCardsModel cardsModel: ownCards
    readonly property int count: cardsModel !== null ? cardsModel.count : 0
    visible: count > 0
    spacing: 12

    WaitingCardsModel {
        id: ownCards
        people: waiting.model !== null ? waiting.model.listPeople : []
    }

    HomeSectionHeader {
        width: waiting.width
        title: waiting.model !== null ? waiting.model.waitingTitle : ""
        count: waiting.count
    }
    Repeater {
        model: waiting.count
        delegate: WaitingCard {
            required property int index
            // Read again on every change of the cards (count notifies with each).
            readonly property waitingCardRow row: waiting.cardsModel.count >= 0 ? waiting.cardsModel.card(index)
                                                                                 : waiting.cardsModel.card(-1)
            objectName: "waitingCard_" + index
            width: waiting.width
            type: row.type
            title: row.title
            subtitle: row.subtitle
            hasAmount: row.hasAmount
            amount: row.amount
            currency: row.currency
            amountColor: row.hasAmountColor ? row.amountColor : Theme.colors.onSurface
            detail: row.detail
            accessibleName: row.accessibleName
            canAccept: row.canAccept
            canReject: row.canReject
            review: row.review
            onOpened: waiting.cardsModel.open(index)
            onAccepted: waiting.cardsModel.accept(index)
            onRejected: waiting.cardsModel.reject(index)
            onReviewed: waiting.cardsModel.review(index)
        }
    }
}
