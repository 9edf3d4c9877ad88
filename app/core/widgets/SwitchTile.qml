import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A settings row with its switch at the end: a tap anywhere on the row, Space or Enter calls `toggled` with the
// opposite of `checked` (set from outside; the row never flips itself); the row and its switch are one element for
// screen readers, with the checked state.
SettingsTile {
    id: row
    signal toggled(bool checked)

    handler: () => row.toggled(!row.checked)
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.onToggleAction: row.toggled(!row.checked)
    Keys.onSpacePressed: row.toggled(!row.checked)
    // The row decides; the switch only shows (made by the tile's loader, so bound from here).
    trailing: Component {
        KSwitch { enabled: false }
    }
    Binding {
        target: row.trailingItem
        property: "checked"
        value: row.checked
        when: row.trailingItem !== null
    }
}
