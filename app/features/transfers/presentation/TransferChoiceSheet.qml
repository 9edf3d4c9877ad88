import QtQuick
import Kivora.L10n
import Kivora.Transfers
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// Who takes the deleted account's place: a friend, or somebody not on Kivora; a row closes with its word.
SheetPage {
    id: sheet
    objectName: "transferChoiceSheet"
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        glyph: Theme.glyph(Icon.AccountSwitch)
        title: L10n.strings.transferAction
        message: L10n.strings.transferIntro
        SettingsGroup {
            width: parent ? parent.width : 0
            SettingsTile {
                objectName: "transfer-to-friend"
                glyph: Theme.glyph(Icon.Account)
                title: L10n.strings.transferToFriend
                handler: () => sheet.closeWith("friend")
            }
            SettingsTile {
                objectName: "transfer-to-invitee"
                glyph: Theme.glyph(Icon.AccountPlus)
                title: L10n.strings.wizardNotOnKivora
                handler: () => sheet.closeWith("invitee")
            }
        }
    }
}
