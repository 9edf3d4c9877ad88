pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.People
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The creditor's receive-by-QR sheet: the hint naming the payer, the amount, the discount behind its button, the
// chips, and "Show QR". Everything it says and allows is the model's; it closes when a code was made.
SheetPage {
    id: sheet
    objectName: "receiveByQrSheet"
    property ReceiveByQrSheetModel model: null
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onCloseRequested(): void { sheet.closeWith(true) }
    }

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.receiveByQrAction

        Column {
            width: parent.width
            spacing: 16

            BadgedNameText {
                objectName: "receiveByQrHint"
                width: parent.width
                sentence: sheet.model.hint
                name: sheet.model.hintName
                isBusiness: sheet.model.hintBusiness
                color: Theme.colors.onSurfaceVariant
            }

            AmountField {
                objectName: "receiveAmount"
                width: parent.width
                model: sheet.model.amount
                autofocus: true
                onSubmitted: sheet.model.show()
            }

            SmoothSize {
                width: parent.width
                Item {
                    width: sheet.width
                    implicitHeight: sheet.model.discountShown ? discount.implicitHeight : addDiscount.implicitHeight
                    // The discount and, at the end, "Remove discount"; the field takes the focus when it shows.
                    Column {
                        id: discount
                        objectName: "discount-field"
                        visible: sheet.model.discountShown
                        width: parent.width
                        spacing: 4
                        onVisibleChanged: if (visible) discountAmount.input.forceActiveFocus()
                        AmountField {
                            id: discountAmount
                            width: discount.width
                            model: sheet.model.discount
                        }
                        Item {
                            width: discount.width
                            height: remove.implicitHeight
                            AppButton {
                                id: remove
                                objectName: "remove-discount"
                                anchors.right: parent.right
                                variant: AppButton.Text
                                compact: true
                                expand: false
                                label: L10n.strings.discountRemove
                                handler: () => sheet.model.removeDiscount()
                            }
                        }
                    }
                    AppButton {
                        id: addDiscount
                        objectName: "add-discount"
                        visible: !sheet.model.discountShown
                        variant: AppButton.Text
                        compact: true
                        expand: false
                        glyph: Theme.glyph(Icon.Plus)
                        label: L10n.strings.discountAdd
                        handler: () => sheet.model.showDiscount()
                    }
                }
            }

            Flow {
                objectName: "receiveChips"
                visible: sheet.model.chips.length > 0 || sheet.model.closeChipShown
                width: parent.width
                spacing: 8
                Repeater {
                    model: sheet.model.chips
                    ChoicePill {
                        required property int index
                        required property string modelData
                        objectName: "receiveChip" + index
                        label: modelData
                        glyph: index === 0 ? Theme.glyph(Icon.Check) : ""
                        handler: () => sheet.model.use(index)
                    }
                }
                ChoicePill {
                    objectName: "close-with-discount"
                    visible: sheet.model.closeChipShown
                    label: L10n.strings.discountCloseDebt
                    handler: () => sheet.model.closeWithDiscount()
                }
            }
        }

        actions: [
            AppButton {
                objectName: "showQr"
                width: parent ? parent.width : 320
                label: L10n.strings.showQrAction
                glyph: Theme.glyph(Icon.Qrcode)
                busy: sheet.model.busy
                handler: () => { if (!sheet.model.busy) sheet.model.show() }
            }
        ]
    }
}
