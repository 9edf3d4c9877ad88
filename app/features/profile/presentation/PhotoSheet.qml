import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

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
                glyph: "\u{F02E9}"
                title: L10n.strings.avatarGallery
                handler: () => sheet.closeWith("gallery")
                Component.onCompleted: forceActiveFocus()
            }
            SettingsTile {
                objectName: "photoRemove"
                visible: sheet.hasPhoto
                glyph: "\u{F09E7}"
                title: L10n.strings.avatarRemove
                destructive: true
                handler: () => sheet.closeWith("remove")
            }
        }
    }
}
