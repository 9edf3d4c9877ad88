pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Profile
import Kivora.Theme

// Contact support: the configuration's WhatsApp number and e-mail address as tiles (a tile leaves the sheet
// open), or "Contact details aren't available yet."; then "Close". Follows the configuration while open.
SheetPage {
    id: sheet
    objectName: "contactSupportSheet"
    property ContactSupportModel model: ContactSupportModel {}
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        glyph: Theme.glyph(Icon.FaceAgent)
        title: L10n.strings.contactSupport
        message: sheet.model.message

        SettingsGroup {
            objectName: "contactSupportTiles"
            visible: sheet.model.tiles.length > 0
            width: parent.width
            Repeater {
                model: sheet.model.tiles
                delegate: SettingsTile {
                    id: tile
                    required property linkTile modelData
                    objectName: tile.modelData.key
                    glyph: tile.modelData.glyph
                    title: tile.modelData.title
                    subtitle: tile.modelData.subtitle
                    handler: () => sheet.model.open(tile.modelData.key)
                }
            }
        }
        actions: [
            AppButton {
                objectName: "contactSupportClose"
                label: L10n.strings.actionClose
                variant: AppButton.Text
                handler: () => sheet.dismiss()
            }
        ]
    }
}
