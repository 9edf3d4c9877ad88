pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// An entry's menu: its sentence as the title and one row per item; a row closes the sheet with the item's name.
SheetPage {
    id: sheet
    objectName: "entryMenuSheet"
    property string title: ""
    property list<string> names
    property list<string> labels
    property list<string> glyphs
    property list<bool> destructive

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        SettingsGroup {
            width: parent.width
            Repeater {
                model: sheet.names.length
                delegate: SettingsTile {
                    required property int index
                    objectName: "entryMenu_" + sheet.names[index]
                    width: parent ? parent.width : 320
                    glyph: index < sheet.glyphs.length ? sheet.glyphs[index] : ""
                    title: index < sheet.labels.length ? sheet.labels[index] : ""
                    destructive: index < sheet.destructive.length && sheet.destructive[index]
                    handler: () => sheet.closeWith(sheet.names[index])
                }
            }
        }
    }
}
