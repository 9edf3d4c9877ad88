import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.AccountType

// Asks for the other account type with an optional reason. Closes with true once sent, false for "Cancel";
// a refusal toasts and keeps the reason.
SheetPage {
    id: sheet
    objectName: "requestChangeSheet"
    property string currentType: "personal"
    property RequestChangeSheetModel model: RequestChangeSheetModel { currentType: sheet.currentType }
    implicitHeight: body.implicitHeight

    function send(): void {
        if (!sheet.model.busy) sheet.model.send(reason.text);
    }

    Connections {
        target: sheet.model
        function onSent(): void { sheet.closeWith(true); }
    }

    SheetBody {
        id: body
        glyph: sheet.model.glyph
        iconColor: Theme.colors.primary
        title: sheet.model.title
        message: sheet.model.message

        AppTextField {
            id: reason
            objectName: "account-type-reason"
            width: parent.width
            label: L10n.strings.accountTypeReasonLabel
            hint: L10n.strings.accountTypeReasonHint
            maximumLength: sheet.model.reasonLimit
            focus: true
            onSubmitted: sheet.send()
        }

        actions: [
            AppButton {
                objectName: "accountTypeSendRequest"
                width: parent.width
                label: L10n.strings.accountTypeSendRequest
                busy: sheet.model.busy
                handler: () => sheet.send()
            },
            AppButton {
                objectName: "accountTypeRequestCancel"
                width: parent.width
                variant: AppButton.Secondary
                label: L10n.strings.actionCancel
                handler: sheet.model.busy ? null : () => sheet.closeWith(false)
            }
        ]
    }
}
