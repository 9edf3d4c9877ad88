import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// The photo choices: "Choose from gallery", and "Remove photo" only while there is a photo. Closes with
// "gallery" or "remove"; dismissing it answers nothing.
SheetPage {
    id: sheet
    objectName: "photoSheet"
    property bool hasPhoto: false
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.avatarChange

        SettingsGroup {
            width: parent.width
            SettingsTile {
                objectName: "photoGallery"
                glyph: Theme.glyph(Icon.Image)
                title: L10n.strings.avatarGallery
                handler: () => sheet.closeWith("gallery")
                Component.onCompleted: forceActiveFocus()
            }
            SettingsTile {
                objectName: "photoRemove"
                visible: sheet.hasPhoto
                glyph: Theme.glyph(Icon.DeleteOutline)
                title: L10n.strings.avatarRemove
                destructive: true
                handler: () => sheet.closeWith("remove")
            }
        }
    }
}
