pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Ui
import Kivora.Widgets

// A menu as a sheet, drawn from an ActionList: the title, then one settings row per action in the list's order
// (named `rowPrefix` and the action's id: "friendMenu_block"); a row closes the sheet with its action's id.
SheetPage {
    id: sheet
    property string title: ""
    property ActionList actions: null
    property string rowPrefix: ""
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        SettingsGroup {
            width: parent ? parent.width : 0
            Repeater {
                // Not one of the group's rows: the group draws a divider above each visible row but the first.
                visible: false
                model: sheet.actions
                delegate: SettingsTile {
                    id: tile
                    required property string actionId
                    required property string actionLabel
                    required property string actionIcon
                    required property bool actionDestructive
                    objectName: sheet.rowPrefix + actionId
                    width: parent ? parent.width : 320
                    glyph: actionIcon
                    title: actionLabel
                    destructive: actionDestructive
                    handler: () => sheet.closeWith(tile.actionId)
                }
            }
        }
    }
}
