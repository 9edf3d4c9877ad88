pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.DebtKernel
import Kivora.Debts
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// "Waiting for you" with its cards, 12 apart; nothing without cards. The cards follow the pending actions; while
// the list shows some people's debts only, only what those people wait on. Inside a list (a list's header), only
// the cards in the list's view and a little beyond are made: a long backlog would otherwise make every card at once.
Column {
    id: waiting
    objectName: "debtsWaiting"
    property DebtsScreenModel model: null
    // Fixtures hand in cards of their own.
    property WaitingCardsModel cardsModel: ownCards
    readonly property int count: cardsModel !== null ? cardsModel.count : 0
    // The list this scrolls in, found once made; none: every card is made.
    property Flickable view: null
    visible: count > 0
    spacing: 12
    Component.onCompleted: waiting.view = waiting.enclosingView()
    onViewChanged: strip.place()
    onYChanged: strip.place()

    function enclosingView(): Flickable {
        let item = waiting.parent
        while (item !== null && (item as Flickable) === null)
            item = item.parent
        return item as Flickable
    }

    WaitingCardsModel {
        id: ownCards
        people: waiting.model !== null ? waiting.model.listPeople : []
    }

    HomeSectionHeader {
        width: waiting.width
        title: waiting.model !== null ? waiting.model.waitingTitle : ""
        count: waiting.count
    }

    // The cards' full height; the view below covers the part of it the list shows.
    Item {
        id: strip
        width: waiting.width
        height: cards.contentHeight
        // Not bindings: placing the view makes cards, which resize the strip and so the list around it, which
        // moves the strip again within the same pass.
        property bool placing: false
        function place() {
            if (strip.placing) return
            strip.placing = true
            strip.moveTo(strip.shownTop())
            strip.moveTo(strip.shownTop())  // the cards just made may have moved the strip
            strip.placing = false
        }
        // The top of what the list shows, in the strip's own coordinates.
        function shownTop(): real {
            return waiting.view !== null ? -strip.mapToItem(waiting.view, 0, 0).y : 0
        }
        // Within the strip: the view never stands over the list's rows below it.
        function moveTo(top: real) {
            cards.y = Math.max(0, Math.min(top, strip.height - cards.height))
            cards.contentY = cards.originY + cards.y
        }
        onYChanged: strip.place()
        // Later: the heights follow the cards being made, and placing makes cards.
        onHeightChanged: placeSoon.restart()
        Timer {
            id: placeSoon
            interval: 0
            onTriggered: strip.place()
        }

        // What moves the strip in the list's view: the list's scrolling and the header's own layout.
        Connections {
            target: waiting.view
            function onContentYChanged() { strip.place() }
            function onOriginYChanged() { strip.place() }
            function onHeightChanged() { strip.place() }
        }
        Connections {
            target: waiting.view !== null ? waiting.parent : null
            function onYChanged() { strip.place() }
        }

        ListView {
            id: cards
            objectName: "debtsWaitingCards"
            width: strip.width
            height: waiting.view !== null ? Math.min(waiting.view.height, contentHeight) : contentHeight
            onHeightChanged: placeSoon.restart()
            interactive: false
            // A few screens of cards either side: the usual handful is all made (each a Tab stop, as before).
            cacheBuffer: 2000
            spacing: 12
            model: waiting.count
            onOriginYChanged: strip.place()
            Component.onCompleted: strip.place()
            delegate: WaitingCard {
                required property int index
                // Read again on every change of the cards (count notifies with each).
                readonly property waitingCardRow row: waiting.cardsModel.count >= 0 ? waiting.cardsModel.card(index)
                                                                                     : waiting.cardsModel.card(-1)
                objectName: "waitingCard_" + index
                width: cards.width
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
}
