import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// A suspended account: the server's message, the support contacts it sent (WhatsApp first, then e-mail) and
// Close. A contact that cannot be opened shows "Couldn't open it." and leaves the sheet open.
SheetPage {
    id: sheet
    objectName: "accountSuspendedSheet"
    property string message: ""
    property string whatsapp: ""
    property string whatsappText: ""
    property string email: ""
    property string emailText: ""
    readonly property bool hasContacts: whatsapp.length > 0 || email.length > 0

    implicitHeight: body.implicitHeight

    SuspendedContactLinks { id: links }

    SheetBody {
        id: body
        width: sheet.width
        glyph: Theme.glyph(Icon.LockOutline)
        title: L10n.strings.accountSuspendedTitle
        message: sheet.message

        SettingsGroup {
            objectName: "supportContacts"
            visible: sheet.hasContacts
            width: parent.width
            SettingsTile {
                objectName: "contactWhatsapp"
                visible: sheet.whatsapp.length > 0
                glyph: Theme.glyph(Icon.Whatsapp)
                title: L10n.strings.contactWhatsapp
                subtitle: sheet.whatsappText
                handler: () => links.openWhatsapp(sheet.whatsapp)
            }
            SettingsTile {
                objectName: "contactEmail"
                visible: sheet.email.length > 0
                glyph: Theme.glyph(Icon.EmailOutline)
                title: L10n.strings.contactEmail
                subtitle: sheet.emailText
                handler: () => links.openEmail(sheet.email)
            }
        }
        actions: [
            AppButton {
                objectName: "suspendedClose"
                label: L10n.strings.actionClose
                variant: AppButton.Text
                handler: () => sheet.closeWith(true)
            }
        ]
    }
}
