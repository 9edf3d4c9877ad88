import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Auth

// A new e-mail address or phone number for the verification gate. Closes with the address once its code went out;
// a refusal stays in the sheet.
SheetPage {
    id: sheet
    objectName: "changeAddressSheet"
    // "email" or "sms".
    property string channel: "email"
    property ChangeAddressSheetModel model: ChangeAddressSheetModel { channel: sheet.channel }
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onSent(address: string): void { sheet.closeWith(address); }
    }

    SheetBody {
        id: body
        title: sheet.model.title
        message: L10n.strings.changeContactSubtitle

        Item {
            width: parent.width
            height: sheet.model.byEmail ? email.implicitHeight : phone.implicitHeight
            AppTextField {
                id: email
                objectName: "changeAddressEmail"
                visible: sheet.model.byEmail
                width: parent.width
                label: L10n.strings.fieldNewEmail
                prefixGlyph: Theme.glyph(Icon.EmailOutline)
                leftToRight: true
                autofillHint: "email"
                focus: sheet.model.byEmail
                field: sheet.model.byEmail ? sheet.model.address : null
                input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onSubmitted: sheet.model.submit()
            }
            PhoneField {
                id: phone
                objectName: "changeAddressPhone"
                visible: !sheet.model.byEmail
                width: parent.width
                label: L10n.strings.fieldNewPhone
                focus: !sheet.model.byEmail
                field: sheet.model.byEmail ? null : sheet.model.address
                onSubmitted: sheet.model.submit()
            }
        }
        Item { width: 1; height: 12 }
        InlineError {
            objectName: "changeAddressError"
            width: parent.width
            message: sheet.model.generalError
        }

        actions: [
            AppButton {
                objectName: "changeAddressSend"
                width: parent.width
                label: L10n.strings.sendCode
                busy: sheet.model.busy
                handler: () => sheet.model.submit()
            }
        ]
    }
}
