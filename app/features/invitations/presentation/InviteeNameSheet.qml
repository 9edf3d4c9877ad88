import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// The invited person's name (at most 60 characters), closing with the trimmed name; Continue
// only with a name, Enter submits.
SheetPage {
    id: sheet
    objectName: "inviteeNameSheet"
    property string initialName: ""
    readonly property string trimmed: name.text.trim()

    implicitHeight: body.implicitHeight

    function submit(): void {
        if (sheet.trimmed.length > 0) sheet.closeWith(sheet.trimmed)
    }

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.inviteeNameTitle
        message: L10n.strings.inviteeNameHint
        glyph: Theme.glyph(Icon.AccountPlus)
        AppTextField {
            id: name
            objectName: "inviteeName"
            width: parent.width
            label: L10n.strings.inviteeNameField
            maximumLength: 60
            prefixGlyph: Theme.glyph(Icon.Account)
            text: sheet.initialName
            focus: true
            onSubmitted: sheet.submit()
        }
        actions: [
            AppButton {
                objectName: "inviteeContinue"
                label: L10n.strings.actionContinue
                enabled: sheet.trimmed.length > 0
                handler: () => sheet.submit()
            }
        ]
    }
}
