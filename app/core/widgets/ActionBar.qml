pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Widgets

// The buttons of a view model's ActionList in a row, and the list's keyboard shortcuts while `shortcutsEnabled`
// (a screen turns them off while it is not the one shown). A destructive action is a danger button; a disabled one
// cannot be pressed.
Row {
    id: bar
    objectName: "actionBar"
    property ActionList actions: null
    property bool shortcutsEnabled: true
    property bool compact: true

    spacing: 8

    Repeater {
        model: bar.actions
        delegate: AppButton {
            required property string actionId
            required property string actionLabel
            required property string actionIcon
            required property bool actionEnabled
            required property bool actionDestructive
            objectName: "actionBar_" + actionId
            expand: false
            compact: bar.compact
            label: actionLabel
            glyph: actionIcon
            variant: actionDestructive ? AppButton.Danger : AppButton.Secondary
            handler: actionEnabled ? () => bar.actions.trigger(actionId) : null
        }
    }

    ActionShortcuts {
        actions: bar.actions
        active: bar.shortcutsEnabled
    }
}
