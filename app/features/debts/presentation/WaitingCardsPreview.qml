import QtQuick
import Kivora.DebtDetail
import Kivora.Debts
import Kivora.Theme
import Kivora.L10n

// The waiting cards of `cards` on their own, for looking at them.
Rectangle {
    id: root
    objectName: "waitingCardsPreview"
    property WaitingCardsModel cards: null
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Flickable {
        anchors.fill: parent
        contentHeight: waiting.height + 32
        DebtsWaiting {
            id: waiting
            x: 16
            y: 16
            width: root.width - 32
            cardsModel: root.cards
        }
    }
}
