import QtQuick
import Kivora.AccountType
import Kivora.Widgets
import Kivora.Profile

// One profile row by its kind: a switch row, the account-type rows, or a plain settings row.
Item {
    id: view
    property profileRow row
    property ProfileScreenModel model: null
    implicitHeight: loader.item !== null ? (loader.item as Item).implicitHeight : 0
    height: implicitHeight
    // Hidden rows leave the card's dividers alone.
    visible: implicitHeight > 0

    Loader {
        id: loader
        width: view.width
        sourceComponent: view.row.kind === "switch" ? switchRow
                       : view.row.kind === "accountType" ? accountTypeRows
                       : plainRow
    }

    Component {
        id: plainRow
        SettingsTile {
            objectName: view.row.key
            width: view.width
            glyph: view.row.glyph
            title: view.row.title
            subtitle: view.row.hint
            value: view.row.value
            destructive: view.row.destructive
            handler: () => view.model.activate(view.row.key)
        }
    }
    Component {
        id: switchRow
        SwitchTile {
            objectName: view.row.key
            width: view.width
            glyph: view.row.glyph
            title: view.row.title
            subtitle: view.row.hint
            checked: view.row.checked
            enabled: view.row.enabled
            onToggled: (on) => view.model.toggle(view.row.key, on)
        }
    }
    Component {
        id: accountTypeRows
        AccountTypeTiles { width: view.width }
    }
}
