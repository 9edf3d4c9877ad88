pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// The waiting code: the amount, the discount, who scans it, the debt, the white QR card and the time left.
Column {
    id: card
    objectName: "paymentQrWaiting"
    required property PaymentQrScreenModel model
    spacing: 12

    MoneyText {
        anchors.horizontalCenter: parent.horizontalCenter
        amount: card.model.amount
        currency: card.model.currency
        size: 2
    }
    KText {
        visible: card.model.discountLine.length > 0
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        color: Theme.colors.onSurfaceVariant
        text: card.model.discountLine
    }
    BadgedNameText {
        width: parent.width
        alignment: Text.AlignHCenter
        sentence: card.model.waiting
        name: card.model.payerName
        isBusiness: card.model.payerBusiness
    }
    KText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        color: Theme.colors.onSurfaceVariant
        text: card.model.debtTitle
    }
    // White in both themes: a scanner reads dark modules on white.
    Rectangle {
        objectName: "paymentQrCard"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 320)
        height: width
        radius: 16
        color: "#FFFFFF"
        border.color: "#E3E6EA"
        border.width: 1
        QrCode {
            objectName: "receiveByQrAction"
            anchors.fill: parent
            anchors.margins: 16
            visible: card.model.url.length > 0
            payload: card.model.url
            level: QrCode.M
            light: "#FFFFFF"
            dark: "#000000"
            Accessible.role: Accessible.Graphic
            Accessible.name: L10n.strings.receiveByQrAction
        }
    }
    Row {
        objectName: "paymentQrTimeLeft"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: card.model.timeLeft
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            color: Theme.colors.onSurfaceVariant
            text: Theme.glyph(Icon.ClockOutline)
        }
        // The sentence runs in the language's direction; the time itself left to right, one cell per character.
        Row {
            anchors.verticalCenter: parent.verticalCenter
            LayoutMirroring.enabled: false
            layoutDirection: L10n.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
            KText {
                text: card.model.timeBefore
                color: Theme.colors.onSurfaceVariant
                Accessible.ignored: true
            }
            Row {
                // Its own: the mirroring of the page reaches through the row above and would reverse the digits.
                LayoutMirroring.enabled: false
                layoutDirection: Qt.LeftToRight
                Repeater {
                    model: card.model.timeCells
                    KText {
                        required property string modelData
                        objectName: "paymentQrTimeCell"
                        width: modelData === ":" ? implicitWidth : digitWidth.advanceWidth
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.colors.onSurfaceVariant
                        text: modelData
                        Accessible.ignored: true
                    }
                }
            }
            KText {
                text: card.model.timeAfter
                color: Theme.colors.onSurfaceVariant
                Accessible.ignored: true
            }
        }
        TextMetrics {
            id: digitWidth
            font: Theme.text.bodyMedium.font
            text: "0"
        }
    }
}
