import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// A code that was used (the check) or ran out (the clock): its title, the amount, the discount and the debt.
Column {
    id: view
    objectName: "paymentQrResult"
    required property PaymentQrScreenModel model
    readonly property bool used: model.status === PaymentQrScreenModel.Used
    spacing: 12

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 96
        height: 96
        SuccessCheck {
            visible: view.used
            anchors.centerIn: parent
            size: 96
        }
        KIcon {
            visible: !view.used
            anchors.centerIn: parent
            size: 72
            color: Theme.colors.onSurfaceVariant
            text: Theme.glyph(Icon.ClockOutline)
        }
    }
    KText {
        objectName: "paymentQrResultTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        style: Theme.text.titleLarge
        text: view.used ? L10n.strings.paymentQrRecorded : L10n.strings.paymentQrExpiredTitle
    }
    MoneyText {
        anchors.horizontalCenter: parent.horizontalCenter
        amount: view.model.amount
        currency: view.model.currency
        size: 1
    }
    KText {
        visible: view.model.discountLine.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        color: Theme.colors.onSurfaceVariant
        text: view.model.discountLine
    }
    KText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: Theme.colors.onSurfaceVariant
        text: view.model.debtTitle
    }
}
