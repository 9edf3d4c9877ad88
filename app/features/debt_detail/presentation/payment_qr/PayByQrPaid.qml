import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// What the payment recorded: the check, the amount in words, the discount, what is left (or paid off), to whom,
// the debt; "Share" when it cleared the debt, and the way to the debt.
Column {
    id: view
    objectName: "payByQrPaid"
    required property PayByQrScreenModel model
    property bool shown: false
    spacing: 12

    // After the first frame of the paid view.
    onShownChanged: if (shown) view.model.paidViewShown(view)
    Component.onCompleted: if (shown) view.model.paidViewShown(view)

    SuccessCheck {
        anchors.horizontalCenter: parent.horizontalCenter
        size: 96
        visible: view.shown
    }
    KText {
        objectName: "payByQrHeadline"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        style: Theme.text.headlineSmall
        text: view.model.headline
    }
    KText {
        visible: view.model.discountLine.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        color: Theme.colors.onSurfaceVariant
        text: view.model.discountLine
    }
    KText {
        objectName: "payByQrBalance"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: view.model.balanceLine
    }
    BadgedNameText {
        width: parent.width
        alignment: Text.AlignHCenter
        color: Theme.colors.onSurfaceVariant
        sentence: view.model.to
        name: view.model.toName
        isBusiness: view.model.toBusiness
    }
    KText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: Theme.colors.onSurfaceVariant
        text: view.model.debtTitle
    }
    Item { width: 1; height: 4 }
    AppButton {
        objectName: "payByQrShare"
        visible: view.model.settled
        anchors.horizontalCenter: parent.horizontalCenter
        expand: false
        variant: AppButton.Secondary
        glyph: Theme.glyph(Icon.ShareVariant)
        label: L10n.strings.celebrateShare
        handler: () => view.model.share()
    }
    AppButton {
        objectName: "payByQrOpenDebt"
        anchors.horizontalCenter: parent.horizontalCenter
        expand: false
        variant: AppButton.Text
        label: L10n.strings.openDebtAction
        handler: () => view.model.openDebt()
    }
}
