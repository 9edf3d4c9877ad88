import QtQuick
import Kivora.L10n
import Kivora.Shop
import Kivora.Ui
import Kivora.Widgets

// "Add to account": the amount in the debt's currency, an optional note and Save; the sheet closes once saved.
SheetPage {
    id: sheet
    objectName: "quickAddSheet"
    property QuickAddSheetModel model: null
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onCloseRequested() { sheet.closeWith(true) }
    }

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.shopAddToAccount
        message: sheet.model ? sheet.model.hint : ""
        AmountField {
            id: amountField
            objectName: "quickAddAmount"
            width: parent.width
            model: sheet.model !== null ? sheet.model.amountField : null
            autofocus: true
            onSubmitted: noteField.input.forceActiveFocus()
        }
        AppTextField {
            id: noteField
            objectName: "quickAddNote"
            width: parent.width
            field: sheet.model ? sheet.model.note : null
            label: L10n.strings.fieldNoteOptional
            maximumLength: 1000
            input.Keys.onReturnPressed: sheet.model.save()
            input.Keys.onEnterPressed: sheet.model.save()
        }
        InlineError {
            objectName: "quickAddError"
            width: parent.width
            visible: message.length > 0
            message: sheet.model ? sheet.model.generalError : ""
        }
        actions: [
            AppButton {
                objectName: "quickAddSave"
                label: L10n.strings.actionSave
                busy: sheet.model ? sheet.model.busy : false
                handler: () => sheet.model.save()
            }
        ]
    }
}
