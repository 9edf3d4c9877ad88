pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivora.Shell
import Kivora.L10n
import Kivora.Theme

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
            required property string key
            required property string glyph
            required property string label
            required property bool danger
            required property bool divider
            readonly property color tint: danger ? Theme.components.navigation.danger : Theme.colors.onSurface
            objectName: "accountMenu_" + key
            width: root.width
            implicitHeight: divider ? 9 : 48
            enabled: !divider
            focusPolicy: divider ? Qt.NoFocus : Qt.StrongFocus
            hoverEnabled: true
            text: label
            leftPadding: 16
            rightPadding: 16
            // Qt 6.4 reads a menu item as a menu item whatever its role says: the divider is left out of the tree.
            Accessible.ignored: divider
            Accessible.role: Accessible.MenuItem
            Accessible.name: label
            Accessible.onPressAction: if (!entry.divider) entry.triggered()
            Keys.onReturnPressed: triggered()
            Keys.onEnterPressed: triggered()
            onTriggered: {
                root.close();
                root.model.chooseAccountEntry(key);
            }
            background: Rectangle {
                color: entry.divider ? "transparent"
                       : entry.down ? Theme.components.navigation.pressed
                       : entry.highlighted || entry.hovered ? Theme.components.navigation.hover : "transparent"
                Rectangle {
                    visible: entry.divider
                    width: parent.width; height: 1; y: 4
                    color: Theme.components.navigation.menuBorder
                }
            }
            contentItem: Row {
                visible: !entry.divider
                spacing: 12
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font.family: Theme.iconFontFamily
                    Accessible.ignored: true
                    font.pixelSize: 20
                    color: entry.tint
                    text: entry.glyph
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    font: Theme.text.bodyLarge.font
                    color: entry.tint
                    text: entry.label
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
