pragma ComponentBehavior: Bound
import QtQuick
import QtQml
import Kivora.Widgets

// The keyboard shortcuts of a view model's ActionList, for a screen that shows its actions only in a menu
// (ActionBar has them built in). Off while `active` is false: a screen turns them off while it is not shown.
Instantiator {
    id: shortcuts
    property ActionList actions: null
    property bool active: true

    model: actions
    delegate: Shortcut {
        required property string actionId
        required property string actionShortcut
        required property bool actionEnabled
        sequence: actionShortcut
        enabled: shortcuts.active && actionEnabled && actionShortcut.length > 0
        onActivated: if (shortcuts.actions !== null) shortcuts.actions.trigger(actionId)
    }
}
