pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The debt menu: the debt's title, one settings row per item (a row closes the sheet with its key), and the
// one-request-at-a-time note under them when a request waits.
SheetPage {
    id: sheet
    objectName: "debtMenuSheet"
    property DebtMenuModel model: null
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.model !== null ? sheet.model.title : ""
        Column {
            width: parent.width
            spacing: 12
            SettingsGroup {
                width: parent.width
                Repeater {
                    // Not one of the group's rows: the group draws a divider above each visible row but the first.
                    visible: false
                    model: sheet.model !== null ? sheet.model.actions : null
                    delegate: SettingsTile {
                        id: tile
                        required property string actionId
                        required property string actionLabel
                        required property string actionIcon
                        required property string actionValue
                        required property bool actionDestructive
                        objectName: actionId
                        width: parent ? parent.width : 320
                        glyph: actionIcon
                        title: actionLabel
                        value: actionValue
                        destructive: actionDestructive
                        handler: () => sheet.closeWith(tile.actionId)
                    }
                }
            }
            Row {
                objectName: "debtMenuNote"
                visible: sheet.model !== null && sheet.model.note.length > 0
                width: parent.width
                spacing: 8
                KIcon {
                    id: noteIcon
                    size: 18
                    color: Theme.colors.onSurfaceVariant
                    text: Theme.glyph(Icon.InformationOutline)
                }
                KText {
                    width: parent.width - noteIcon.width - 8
                    text: sheet.model !== null ? sheet.model.note : ""
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
