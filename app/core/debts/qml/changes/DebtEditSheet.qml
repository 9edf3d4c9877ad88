pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// "Ask to change the details": the reason (required, 100), the optional note (1000), the agreement note and
// "Send request".
SheetPage {
    id: sheet
    objectName: "debtEditSheet"
    property DebtEditSheetModel model: null
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onCloseRequested(): void { sheet.closeWith(true) }
    }

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.model.sheetTitle
        Column {
            width: parent.width
            spacing: 16
            AppTextField {
                id: reasonField
                objectName: "cr-reason"
                width: parent.width
                field: sheet.model.reason
                label: sheet.model.reason.label
                prefixGlyph: Theme.glyph(Icon.PencilOutline)
                maximumLength: 100
                focus: true
                KeyNavigation.tab: noteField
                Keys.onReturnPressed: noteField.forceActiveFocus()
            }
            AppTextField {
                id: noteField
                objectName: "cr-note"
                width: parent.width
                field: sheet.model.note
                label: sheet.model.note.label
                prefixGlyph: Theme.glyph(Icon.NoteOutline)
                maximumLength: 1000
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
                handler: () => sheet.model.send()
            }
        ]
    }
}
