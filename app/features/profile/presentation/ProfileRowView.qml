import QtQuick
import Kivora.AccountType
import Kivora.Widgets
import Kivora.Profile

// One profile row: a settings row (with its switch for a switch row: the row decides, the switch only shows), or
// in the account-type place the account-type rows.
Column {
    id: view
    property profileRow row
    property ProfileScreenModel model: null
    readonly property bool isSwitch: view.row.kind === ProfileRowKind.Switch
    readonly property bool isAccountType: view.row.kind === ProfileRowKind.AccountType
    // Empty account-type rows leave the card's dividers alone.
    visible: !view.isAccountType || (accountType.item !== null && (accountType.item as Item).implicitHeight > 0)

    SettingsTile {
        id: tile
        objectName: view.row.key
        visible: !view.isAccountType
        width: view.width
        glyph: view.row.glyph
        title: view.row.title
        subtitle: view.row.hint
        value: view.row.value
        destructive: view.row.destructive
        enabled: view.row.enabled
        checked: view.isSwitch && view.row.checked
        trailing: view.isSwitch ? switchPart : null
        handler: () => view.model.activate(view.row.key)
        Accessible.role: view.isSwitch ? Accessible.CheckBox : Accessible.Button
        Accessible.checkable: view.isSwitch
        Keys.onSpacePressed: view.model.activate(view.row.key)
    }
    Component {
        id: switchPart
        KSwitch { enabled: false }
    }
    Binding {
        target: tile.trailingItem
        property: "checked"
        value: view.row.checked
        when: tile.trailingItem !== null
    }
    Loader {
        id: accountType
        active: view.isAccountType
        width: view.width
        sourceComponent: Component { AccountTypeTiles {} }
    }
}
