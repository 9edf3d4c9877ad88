import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/payment-qr/:id": the one-time payment code with its countdown while it waits, then what became of it; the
// bottom bar follows the shown status.
Page {
    id: screen
    objectName: "paymentQrScreen"
    property PaymentQrScreenModel model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    PaymentQrScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: L10n.strings.receiveByQrAction
        canGoBack: screen.canGoBack
        backName: "paymentQrBack"
        onBackRequested: screen.backRequested()
    }

    Flickable {
        anchors.top: topBar.bottom
        anchors.bottom: bar.top
        width: parent.width
        clip: true
        contentHeight: Math.max(height, content.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: content
            width: parent.width
            height: Math.max(parent.height, implicitHeight)
            implicitHeight: screen.model.status === PaymentQrScreenModel.Waiting ? waitingCard.implicitHeight
                                                                                  : result.implicitHeight
            PaymentQrWaiting {
                id: waitingCard
                visible: screen.model.status === PaymentQrScreenModel.Waiting
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 400)
                model: screen.model
            }
            PaymentQrResult {
                id: result
                visible: screen.model.status !== PaymentQrScreenModel.Waiting
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 400)
                model: screen.model
            }
        }
    }

    BottomActionBar {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        Row {
            id: buttons
            width: parent.width
            spacing: 12
            readonly property int shown: (close.visible ? 1 : 0) + (receipt.visible ? 1 : 0) + (done.visible ? 1 : 0)
                                         + (renew.visible ? 1 : 0)
            readonly property real cell: (width - (shown - 1) * spacing) / Math.max(1, shown)
            AppButton {
                id: close
                objectName: "paymentQrClose"
                visible: screen.model.status === PaymentQrScreenModel.Waiting
                width: buttons.cell
                variant: AppButton.Secondary
                label: L10n.strings.actionClose
                handler: () => screen.model.back()
            }
            AppButton {
                id: receipt
                objectName: "paymentQrReceipt"
                visible: screen.model.hasReceipt
                width: buttons.cell
                variant: AppButton.Secondary
                glyph: Theme.glyph(Icon.ReceiptText)
                label: L10n.strings.receiptTitle
                handler: () => screen.model.openReceipt()
            }
            AppButton {
                id: done
                objectName: "paymentQrDone"
                visible: screen.model.status === PaymentQrScreenModel.Used
                width: buttons.cell
                label: L10n.strings.stepDone
                handler: () => screen.model.back()
            }
            AppButton {
                id: renew
                objectName: "paymentQrNew"
                visible: screen.model.status === PaymentQrScreenModel.Expired
                width: buttons.cell
                label: L10n.strings.paymentQrNewQr
                handler: () => screen.model.back()
            }
        }
    }
}
