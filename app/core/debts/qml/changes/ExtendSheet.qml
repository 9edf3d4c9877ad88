pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// "Ask for more time": the current due date (when there is one), "+1 week" and "+1 month", the new date, the
// optional reason (500), the agreement note and "Send request" (off without a date).
SheetPage {
    id: sheet
    objectName: "extendSheet"
    property ExtendSheetModel model: null
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onCloseRequested(): void { sheet.closeWith(true) }
    }

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.model.sheetTitle
        message: sheet.model.message
        Column {
            width: parent.width
            spacing: 16
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: sheet.model.chipLabels
                    delegate: ChoicePill {
                        required property string modelData
                        required property int index
                        objectName: "extendChip_" + index
                        label: modelData
                        selected: sheet.model.selectedChip === index
                        handler: () => sheet.model.chooseChip(index)
                    }
                }
            }
            DateField {
                objectName: "cr-new-due-date"
                width: parent.width
                model: sheet.model.date
            }
            AppTextField {
                objectName: "cr-extend-reason"
                width: parent.width
                field: sheet.model.reason
                label: sheet.model.reason.label
                prefixGlyph: Theme.glyph(Icon.NoteOutline)
                maximumLength: 500
                Keys.onReturnPressed: sheet.model.send()
            }
            NeedsAgreementNote {
                width: parent.width
                text: sheet.model.agreementNote
            }
            InlineError {
                visible: sheet.model.generalError.length > 0
                width: parent.width
                message: sheet.model.generalError
            }
        }
        actions: [
            AppButton {
                objectName: "crSend"
                width: parent ? parent.width : 320
                glyph: Theme.glyph(Icon.Send)
                mirrorGlyph: true
                label: L10n.strings.crSend
                busy: sheet.model.busy
                enabled: sheet.model.canSend
                handler: () => sheet.model.send()
            }
        ]
    }
}
