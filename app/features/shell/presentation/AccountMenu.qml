pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivora.Shell
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The account menu above the footer: edit the profile, the settings, a divider and sign out. A real menu: the
// arrows move between its entries, Enter or Space chooses one, Escape or a click outside closes it.
T.Menu {
    id: root
    objectName: "accountMenu"
    required property ShellModel model
    width: 220
    implicitHeight: contentHeight + topPadding + bottomPadding
    topPadding: 8
    bottomPadding: 8
    modal: false
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    // Kept inside the window, also above a collapsed sidebar on the right.
    margins: 8

    Instantiator {
        model: root.model.accountMenu
        delegate: T.MenuItem {
            id: entry
            required property string actionId
            required property string actionIcon
            required property string actionLabel
            required property bool actionDestructive
            required property bool actionStartsGroup
            readonly property color tint: actionDestructive ? Theme.components.navigation.danger : Theme.colors.onSurface
            // The divider above a row that starts a group: 9 high, its line 4 down.
            readonly property int dividerHeight: actionStartsGroup ? 9 : 0
            objectName: "accountMenu_" + actionId
            width: root.width
            implicitHeight: dividerHeight + 48
            topPadding: dividerHeight
            hoverEnabled: true
            text: actionLabel
            leftPadding: 16
            rightPadding: 16
            Accessible.role: Accessible.MenuItem
            Accessible.name: actionLabel
            Accessible.onPressAction: entry.triggered()
            Keys.onReturnPressed: triggered()
            Keys.onEnterPressed: triggered()
            onTriggered: {
                root.close();
                root.model.accountMenu.trigger(actionId);
            }
            background: Item {
                Rectangle {
                    visible: entry.actionStartsGroup
                    width: parent.width; height: 1; y: 4
                    color: Theme.components.navigation.menuBorder
                }
                Rectangle {
                    y: entry.dividerHeight
                    width: parent.width
                    height: parent.height - y
                    color: entry.down ? Theme.components.navigation.pressed
                           : entry.highlighted || entry.hovered ? Theme.components.navigation.hover : "transparent"
                }
            }
            contentItem: Row {
                spacing: 12
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.family: Theme.iconFontFamily
                    Accessible.ignored: true
                    font.pixelSize: 20
                    color: entry.tint
                    text: entry.actionIcon
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font: Theme.text.bodyLarge.font
                    color: entry.tint
                    text: entry.actionLabel
                }
            }
        }
        onObjectAdded: (index, object) => root.insertItem(index, object)
        onObjectRemoved: (index, object) => root.removeItem(object)
    }

    contentItem: ListView {
        // A popup lives in the window's overlay, outside the shell's mirroring.
        LayoutMirroring.enabled: L10n.rightToLeft
        LayoutMirroring.childrenInherit: true
        implicitHeight: contentHeight
        model: root.contentModel
        interactive: false
        clip: true
        currentIndex: root.currentIndex
    }
    background: Rectangle {
        radius: 16
        color: Theme.components.navigation.menu
        border.color: Theme.components.navigation.menuBorder
    }
}
