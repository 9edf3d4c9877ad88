import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One row of an ActionMenu: an 18 px icon (when it has one), 12, the label, and the shortcut at the end; 48 high.
// A destructive action is in the error colour; a disabled one is dimmed and cannot be chosen.
MenuItem {
    id: entry
    required property string actionId
    required property string actionLabel
    required property string actionIcon
    required property string actionShortcutText
    required property bool actionEnabled
    required property bool actionDestructive
    readonly property color tone: actionDestructive ? Theme.colors.error : Theme.colors.onSurface

    objectName: "actionMenu_" + actionId
    // A menu lives in the window's overlay, outside the screen's mirroring: the row mirrors itself, whatever menu
    // holds it.
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    height: 48
    leftPadding: 16
    rightPadding: 16
    hoverEnabled: true
    enabled: actionEnabled
    text: actionLabel
    Accessible.name: actionLabel
    // A screen reader's press chooses the row as a click does (the menu closes, the action runs).
    Accessible.onPressAction: if (entry.enabled) entry.clicked()
    opacity: enabled ? 1 : 0.38
    background: StateLayer {
        color: entry.tone
        pressed: entry.down
        hovered: entry.highlighted || entry.hovered
    }
    contentItem: Item {
        implicitWidth: children[0].implicitWidth + (entry.actionShortcutText.length > 0 ? children[1].implicitWidth + 24 : 0)
        implicitHeight: 48
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            KIcon {
                objectName: "actionMenuIcon"
                visible: entry.actionIcon.length > 0
                anchors.verticalCenter: parent.verticalCenter
                text: entry.actionIcon
                size: 18
                color: entry.actionDestructive ? Theme.colors.error : Theme.colors.onSurfaceVariant
            }
            KText {
                objectName: "actionMenuLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: entry.actionLabel
                style: Theme.text.bodyLarge
                color: entry.tone
            }
        }
        KText {
            objectName: "actionMenuShortcut"
            visible: entry.actionShortcutText.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: entry.actionShortcutText
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            Accessible.ignored: true
        }
    }
}
