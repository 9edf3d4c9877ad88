import QtQuick
import Kivora.Data
import Kivora.DebtKernel
import Kivora.Friends
import Kivora.L10n
import Kivora.People
import Kivora.Routing
import Kivora.Shop
import Kivora.Theme
import Kivora.Receipts
import Kivora.Widgets

// "/friends/customers/:userId": the customer, the balances, the account toggle (two or more accounts), the
// waiting writes of every account, the counter's rows and "Add to account" at the bottom. Without a customer,
// the error view with retry or a shimmering row.
FormPage {
    id: screen
    objectName: "customerScreen"
    property CustomerScreenModel model: ownModel
    readonly property bool loaded: model.body === CustomerScreenModel.Page
    showAppBar: true
    appBarTitle: model.name
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    CustomerScreenModel {
        id: ownModel
        page: screen.pageContext
    }
    OutboxSectionModel {
        id: waiting
        debtIds: screen.model.accountIds
    }
    BalanceRows {
        id: balanceRows
        name: screen.model.name
        balances: screen.model.balances
    }

    onFooterItemChanged: {
        const button = screen.footerItem as AppButton
        if (button === null) return
        button.label = Qt.binding(() => L10n.strings.shopAddToAccount)
        button.enabled = Qt.binding(() => screen.model.quickAddAllowed)
        button.handler = () => screen.model.quickAdd()
    }
    footer: loaded ? addButton : null
    Component {
        id: addButton
        AppButton { objectName: "shopAddToAccount" }
    }

    Shimmer {
        objectName: "customerSkeleton"
        visible: screen.model.body === CustomerScreenModel.Skeleton
        width: parent.width
        height: skeletonRow.height
        SkeletonListTile { id: skeletonRow; width: parent.width }
    }
    ErrorState {
        objectName: "customerError"
        visible: screen.model.body === CustomerScreenModel.Error
        width: parent.width
        title: screen.model.errorTitle
        message: screen.model.errorMessage
        retry: () => screen.model.retry()
    }

    Column {
        visible: screen.loaded
        width: parent.width
        spacing: 16
        Row {
            objectName: "customerHeader"
            width: parent.width
            spacing: 12
            UserAvatar {
                size: 56
                name: screen.model.name
                avatarUrl: screen.model.avatarUrl
                isBusiness: screen.model.isBusiness
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 68
                UserName {
                    width: parent.width
                    name: screen.model.name
                    business: screen.model.isBusiness
                    style: Theme.text.titleMedium
                    maximumLineCount: 2
                }
                KText {
                    objectName: "customerLastActivity"
                    width: parent.width
                    text: screen.model.lastActivity
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                }
            }
        }
        BalanceLines {
            visible: screen.model.hasBalances
            width: parent.width
            lines: balanceRows.lines
        }
        SegmentedToggle {
            objectName: "customerAccounts"
            visible: screen.model.accountOptions.length > 1
            width: parent.width
            options: screen.model.accountOptions
            selected: screen.model.shownCurrency
            onChangeRequested: (value) => screen.model.chooseAccount(value)
        }
        OutboxSection {
            objectName: "customerWaiting"
            width: parent.width
            visible: count > 0
            model: waiting.items
            actions: waiting.actions
        }
        SettingsGroup {
            width: parent.width
            SettingsTile {
                objectName: "customer-receive-payment"
                glyph: Theme.glyph(Icon.Cash)
                title: L10n.strings.shopReceivePayment
                enabled: screen.model.quickAddAllowed
                handler: () => screen.model.receivePayment().then((choice) => {
                    if (choice === "qr") ReceiptSheets.showReceiveByQrSheet(screen.model.shownAccountId)
                })
            }
            SettingsTile {
                objectName: "customer-receive-qr"
                visible: screen.model.qrShown
                glyph: Theme.glyph(Icon.Qrcode)
                title: L10n.strings.receiveByQrAction
                handler: () => ReceiptSheets.showReceiveByQrSheet(screen.model.shownAccountId)
            }
            SettingsTile {
                objectName: "customer-statement"
                glyph: Theme.glyph(Icon.FileDocument)
                title: L10n.strings.moreStatement
                enabled: screen.model.accountActions
                handler: () => ReceiptSheets.showStatementSheet(screen.model.shownAccountId)
            }
            SettingsTile {
                objectName: "customer-open-account"
                glyph: Theme.glyph(Icon.OpenInNew)  // as the debts list's Open
                title: L10n.strings.shopOpenAccount
                enabled: screen.model.accountActions
                handler: () => screen.model.openAccount()
            }
        }
    }
}
