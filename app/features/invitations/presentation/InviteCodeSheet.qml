import QtQuick
import Kivora.Invitations
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// A typed invite code: checked and kept for after sign-up, or (claimNow) claimed at once. Enter submits; the
// server's refusal shows under the field.
SheetPage {
    id: sheet
    objectName: "inviteCodeSheet"
    property bool claimNow: false
    property InviteCodeSheetState model: InviteCodeSheetState { claimNow: sheet.claimNow }
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onFinished(): void { sheet.closeWith(true) }
    }

    SheetBody {
        id: body
        title: L10n.strings.inviteCodeTitle
        message: sheet.model.hint
        glyph: Theme.glyph(Icon.Key)
        AppTextField {
            id: code
            objectName: "inviteCodeField"
            width: parent.width
            label: L10n.strings.inviteCodeLabel
            prefixGlyph: Theme.glyph(Icon.Key)
            leftToRight: true
            focus: true
            errorText: sheet.model.error
            input.inputMethodHints: Qt.ImhPreferUppercase
            onSubmitted: sheet.model.submit(code.text)
        }
        actions: [
            AppButton {
                objectName: "inviteCodeContinue"
                width: parent.width
                label: L10n.strings.actionContinue
                busy: sheet.model.busy
                handler: () => sheet.model.submit(code.text)
            }
        ]
    }
}
