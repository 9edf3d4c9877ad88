import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.People
import Kivora.Qr
import Kivora.Theme
import Kivora.Widgets

// A friend's actions: the name row, the balances when there are some, then by the open debts: loading blocks,
// "New debt with …" alone, one debt's card with "Record payment" and "Other actions", or a card per debt that pays.
Column {
    id: content
    objectName: "friendQrContent"
    property FriendQrContentModel model: null
    spacing: 0

    Row {
        width: parent.width
        spacing: 12
        UserAvatar {
            size: 56
            name: content.model !== null ? content.model.name : ""
            avatarUrl: content.model !== null ? content.model.avatarUrl : ""
            isBusiness: content.model !== null && content.model.business
        }
        UserName {
            objectName: "friendQrName"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 68
            name: content.model !== null ? content.model.name : ""
            business: content.model !== null && content.model.business
            style: Theme.text.titleLarge
            maximumLineCount: 2
        }
    }
    Item {
        width: 1
        height: balances.visible ? 16 : 0
    }
    BalanceRows {
        id: balanceRows
        name: content.model !== null ? content.model.name : ""
        balances: content.model !== null ? content.model.balances : undefined
    }
    FriendBalances {
        id: balances
        visible: balanceRows.cards.length > 0
        width: parent.width
        cards: balanceRows.cards
    }
    Item { width: 1; height: 24 }

    Shimmer {
        objectName: "friendQrLoading"
        visible: content.model !== null && content.model.debts === FriendQrContentModel.Loading
        width: parent.width
        height: 96 + 16 + 56
        SkeletonBox { width: parent.width; height: 96; radius: 16 }
        SkeletonBox { y: 96 + 16; width: parent.width; height: 56; radius: 14 }
    }

    Column {
        objectName: "friendQrOne"
        visible: content.model !== null && content.model.debts === FriendQrContentModel.One
        width: parent.width
        spacing: 8
        Repeater {
            model: content.model !== null && content.model.debts === FriendQrContentModel.One ? content.model.rows : []
            delegate: DebtListCard {
                id: onlyCard
                required property var modelData
                objectName: "friendQrDebt"
                width: parent ? parent.width : 0
                row: onlyCard.modelData
            }
            // The card opens its debt.
            onItemAdded: (index, item) => (item as DebtListCard).tapped.connect(() => content.model.openDebt(0))
        }
        Item { width: 1; height: 8 }
        AppButton {
            objectName: "recordPaymentAction"
            width: parent.width
            label: L10n.strings.recordPaymentAction
            glyph: Theme.glyph(Icon.CashMultiple)
            handler: () => content.model.pay(0)
        }
        AppButton {
            objectName: "qrOtherActions"
            width: parent.width
            variant: AppButton.Text
            label: L10n.strings.qrOtherActions
            handler: () => content.model.openDebt(0)
        }
        AppButton {
            objectName: "newDebtWithSecondary"
            width: parent.width
            variant: AppButton.Secondary
            label: content.model !== null ? content.model.newDebtLabel : ""
            glyph: Theme.glyph(Icon.Plus)
            handler: () => content.model.newDebt()
        }
    }

    Column {
        objectName: "friendQrSeveral"
        visible: content.model !== null && content.model.debts === FriendQrContentModel.Several
        width: parent.width
        spacing: 12
        KText {
            width: parent.width
            style: Theme.text.titleSmall
            text: L10n.strings.qrPickDebt
        }
        Repeater {
            model: content.model !== null && content.model.debts === FriendQrContentModel.Several ? content.model.rows : []
            delegate: DebtListCard {
                id: payCard
                required property var modelData
                required property int index
                objectName: "friendQrDebt" + payCard.index
                width: parent ? parent.width : 0
                row: payCard.modelData
            }
            // Each card pays on its debt.
            onItemAdded: (index, item) => (item as DebtListCard).tapped.connect(() => content.model.pay(index))
        }
        AppButton {
            objectName: "newDebtWithSecondary"
            width: parent.width
            variant: AppButton.Secondary
            label: content.model !== null ? content.model.newDebtLabel : ""
            glyph: Theme.glyph(Icon.Plus)
            handler: () => content.model.newDebt()
        }
    }

    AppButton {
        objectName: "newDebtWith"
        visible: content.model !== null && content.model.debts === FriendQrContentModel.None
        width: parent.width
        label: content.model !== null ? content.model.newDebtLabel : ""
        glyph: Theme.glyph(Icon.Plus)
        handler: () => content.model.newDebt()
    }
}
