import QtQuick
import Kivora.DebtDetail
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The entry sheet: the charge's direction, the amount, the discount, the balance preview, the limit chips, the
// date, the note, the photos and whether it counts at once; one button sends. Everything it says and allows is
// the model's; it closes with true after a send and false when the debt changed under it.
SheetPage {
    id: sheet
    objectName: "recordEntrySheet"
    property RecordEntrySheetModel model: null
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onCloseRequested(sent: bool): void { sheet.closeWith(sent) }
    }

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.model.title
        message: sheet.model.subtitle

        Column {
            width: parent.width
            spacing: 16

            Column {
                visible: sheet.model.showToggle
                width: parent.width
                spacing: 6
                SegmentedToggle {
                    objectName: "entry-direction"
                    width: parent.width
                    options: [{value: false, label: sheet.model.gaveLabel, glyph: ""},
                              {value: true, label: sheet.model.receivedLabel, glyph: ""}]
                    selected: sheet.model.received
                    onChangeRequested: value => sheet.model.chooseDirection(value)
                }
                KText {
                    objectName: "entry-direction-hint"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    width: parent.width
                    wrapMode: Text.Wrap
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    text: sheet.model.toggleHint
                }
            }

            AmountField {
                objectName: "entry-amount"
                visible: sheet.model.showAmount
                width: parent.width
                model: sheet.model.amount
                autofocus: sheet.model.amountAutofocus
            }

            SmoothSize {
                visible: sheet.model.discountOffered
                width: parent.width
                Item {
                    width: sheet.width
                    implicitHeight: sheet.model.discountOpen ? discount.implicitHeight : addDiscount.implicitHeight
                    DiscountField {
                        id: discount
                        visible: sheet.model.discountOpen
                        width: parent.width
                        model: sheet.model.discount
                        removable: sheet.model.discountRemovable
                        autofocus: true
                        onRemoveRequested: sheet.model.removeDiscount()
                    }
                    AppButton {
                        id: addDiscount
                        objectName: "add-discount"
                        visible: !sheet.model.discountOpen
                        variant: AppButton.Text
                        compact: true
                        expand: false
                        glyph: Theme.glyph(Icon.Plus)
                        label: L10n.strings.discountAdd
                        handler: () => sheet.model.openDiscount()
                    }
                }
            }

            EntryPreviewLines {
                visible: sheet.model.showPreview
                width: parent.width
                now: sheet.model.previewNow
                after: sheet.model.previewAfter
                afterColor: sheet.model.previewAfterColor
            }

            Flow {
                visible: sheet.model.showFullChip || sheet.model.showCloseChip
                width: parent.width
                spacing: 8
                ChoicePill {
                    objectName: "pay-full-remaining"
                    visible: sheet.model.showFullChip
                    label: L10n.strings.payFullRemaining
                    handler: () => sheet.model.payFullRemaining()
                }
                ChoicePill {
                    objectName: "close-with-discount"
                    visible: sheet.model.showCloseChip
                    label: L10n.strings.discountCloseDebt
                    handler: () => sheet.model.closeWithDiscount()
                }
            }

            DateField {
                objectName: "entry-date"
                width: parent.width
                model: sheet.model.date
            }

            AppTextField {
                objectName: "entry-note"
                width: parent.width
                field: sheet.model.note
                label: sheet.model.note.label
                prefixGlyph: Theme.glyph(Icon.NoteOutline)
                maximumLength: 1000
            }

            PhotoQueueField {
                visible: sheet.model.withPhotos
                width: parent.width
                queueKey: sheet.model.withPhotos ? sheet.model.photoKey : ""
            }

            InfoNote {
                objectName: "entry-info"
                width: parent.width
                glyph: sheet.model.countsAtOnce ? Theme.glyph(Icon.Check) : Theme.glyph(Icon.InformationOutline)
                text: sheet.model.infoText
            }

            InlineError {
                width: parent.width
                visible: sheet.model.generalError.length > 0
                message: sheet.model.generalError
            }
        }

        actions: [
            AppButton {
                objectName: "entry-send"
                width: parent ? parent.width : 320
                label: sheet.model.buttonLabel
                busy: sheet.model.busy
                enabled: sheet.model.buttonEnabled
                handler: () => sheet.model.send()
            }
        ]
    }
}
