import QtQuick
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// The profile's More sheet: the person's name, then Block (destructive), which closes it with yes.
SheetPage {
    id: sheet
    objectName: "profileMoreSheet"
    property string title: ""
    property string blockLabel: ""
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        SettingsGroup {
            width: parent ? parent.width : 0
            SettingsTile {
                objectName: "profileMoreBlock"
                glyph: String.fromCodePoint(Icon.Cancel)  // the block mark
                title: sheet.blockLabel
                destructive: true
                handler: () => sheet.closeWith(true)
            }
        }
    }
}
