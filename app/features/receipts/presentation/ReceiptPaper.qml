pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Receipts
import Kivora.Theme
import Kivora.Widgets

// The receipt as printed, always in the light look: header with the logo, heading, number and QR code; the
// amended pill; the amount; the label-value rows; the installments; the footer; dashed dividers between.
Rectangle {
    id: paper
    objectName: "receiptPaper"
    property receiptPaperContent content
    readonly property var scheme: Theme.lightScheme
    readonly property var kColors: Theme.lightColors
    readonly property color secondary: scheme.onSurfaceVariant

    color: "white"
    radius: 16
    border.width: 1
    border.color: kColors.cardBorder
    implicitHeight: column.implicitHeight + 40

    Column {
        id: column
        x: 20
        y: 20
        width: paper.width - 40
        spacing: 14

        Item {
            width: parent.width
            height: Math.max(headerText.implicitHeight, qr.height)
            Column {
                id: headerText
                anchors.left: parent.left
                anchors.right: qr.left
                anchors.rightMargin: 12
                spacing: 6
                BrandLogo { size: 22; tone: BrandLogo.Navy }
                KText {
                    objectName: "receiptHeading"
                    width: parent.width
                    style: Theme.text.titleMedium
                    color: paper.scheme.onSurface
                    wrapMode: Text.Wrap
                    text: paper.content.heading
                }
                KText {
                    objectName: "receiptNumber"
                    width: parent.width
                    style: Theme.text.bodySmall
                    color: paper.secondary
                    // The number reads left to right in every language.
                    LayoutMirroring.enabled: false
                    horizontalAlignment: L10n.rightToLeft ? Text.AlignRight : Text.AlignLeft
                    text: "\u2066" + paper.content.number + "\u2069"
                }
            }
            QrCode {
                id: qr
                objectName: "receiptQr"
                anchors.right: parent.right
                anchors.top: parent.top
                width: 72
                height: 72
                payload: paper.content.qrPayload
                level: QrCode.L
                quietZone: 0
                light: "white"
                dark: "black"
                Accessible.role: Accessible.Graphic
                Accessible.name: paper.content.number
            }
        }

        Pill {
            objectName: "receiptAmended"
            visible: paper.content.amendedPill.length > 0
            label: paper.content.amendedPill
            glyph: Theme.glyph(Icon.Pencil)
            background: paper.kColors.warningContainer
            foreground: paper.kColors.onWarningContainer
        }

        DashedDivider { width: parent.width; color: paper.kColors.cardBorder }

        Column {
            width: parent.width
            spacing: 4
            KText {
                objectName: "receiptAmountLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                style: Theme.text.bodySmall
                color: paper.secondary
                text: paper.content.amountLabel
            }
            MoneyText {
                objectName: "receiptAmount"
                anchors.horizontalCenter: parent.horizontalCenter
                amount: paper.content.amount
                currency: paper.content.currency
                size: 1
                color: paper.scheme.onSurface
            }
            KText {
                objectName: "receiptDiscountLine"
                visible: paper.content.discountLine.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                style: Theme.text.bodySmall
                color: paper.secondary
                text: paper.content.discountLine
            }
        }

        DashedDivider { width: parent.width; color: paper.kColors.cardBorder }

        Repeater {
            model: paper.content.rowCount
            delegate: ReceiptPaperRow {
                required property int index
                width: column.width
                row: paper.content.row(index)
                labelColor: paper.secondary
                valueColor: paper.scheme.onSurface
            }
        }

        KText {
            objectName: "receiptAllocation"
            visible: paper.content.allocationCount > 0
            width: parent.width
            style: Theme.text.bodySmall
            color: paper.secondary
            text: paper.content.allocationCaption
        }
        Repeater {
            model: paper.content.allocationCount
            delegate: ReceiptPaperRow {
                required property int index
                width: column.width
                row: paper.content.allocation(index)
                labelColor: paper.secondary
                valueColor: paper.scheme.onSurface
            }
        }

        DashedDivider { width: parent.width; color: paper.kColors.cardBorder }

        KText {
            objectName: "receiptFooter"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            style: Theme.text.bodySmall
            color: paper.secondary
            text: paper.content.footer
        }
    }
}
