import QtQuick
import Kivora.Invitations
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// "Did someone send you a Kivora link?": Paste (once the paste check answered) reads the clipboard, No closes.
// This platform has no paste control of its own, so Paste is the only way in.
SheetPage {
    id: sheet
    objectName: "pasteInviteSheet"
    property PasteInviteSheetState model: PasteInviteSheetState {}
    implicitHeight: body.implicitHeight

    Connections {
        target: sheet.model
        function onFinished(): void { sheet.closeWith(true) }
    }

    SheetBody {
        id: body
        title: L10n.strings.pasteInviteTitle
        message: L10n.strings.pasteInviteBody
        glyph: Theme.glyph(Icon.ContentPaste)
        actions: [
            AppButton {
                objectName: "pasteInviteAction"
                width: parent.width
                label: L10n.strings.pasteAction
                enabled: sheet.model.pasteEnabled
                busy: sheet.model.busy
                focus: true
                handler: () => sheet.model.paste()
            },
            AppButton {
                objectName: "pasteInviteNo"
                width: parent.width
                variant: AppButton.Secondary
                label: L10n.strings.pasteNo
                handler: () => sheet.dismiss()
            }
        ]
    }
}
