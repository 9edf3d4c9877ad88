import QtQuick
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// A friend's menu: the name as title, then Unfriend and Block (destructive); a row closes the sheet with its word.
SheetPage {
    id: sheet
    objectName: "friendMenuSheet"
    property string title: ""
    property string unfriendLabel: ""
    property string blockLabel: ""
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        SettingsGroup {
            width: parent ? parent.width : 0
            SettingsTile {
                objectName: "friendMenuUnfriend"
                glyph: String.fromCodePoint(Icon.AccountPlus)
                title: sheet.unfriendLabel
                handler: () => sheet.closeWith("unfriend")
            }
            SettingsTile {
                objectName: "friendMenuBlock"
                glyph: String.fromCodePoint(Icon.Cancel)  // the block mark
                title: sheet.blockLabel
                destructive: true
                handler: () => sheet.closeWith("block")
            }
        }
    }
}
