import QtQuick
import Kivora.Shell
import Kivora.L10n
import Kivora.Ui

// The frame around the four tabs: the desktop shell from 900 px, the bottom bar below.
Item {
    id: shell
    objectName: "appShell"
    property var navigation: null
    readonly property bool desktop: width >= 900
    // Shortcuts act only while nothing of the root navigator is above the shell.
    readonly property bool active: navigation !== null && navigation.rootPages.count === 0
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    ShellModel { id: model }

    readonly property var tabs: [
        {label: L10n.strings.navHome, icon: "\u{F02DC}", selectedIcon: "\u{F02DC}", phrase: c => L10n.displayDigits(String(c))},
        {label: L10n.strings.navDebts, icon: "\u{F0AD4}", selectedIcon: "\u{F0AD4}", phrase: c => L10n.strings.waitingBadge(c)},
        {label: L10n.strings.navFriends, icon: "\u{F0849}", selectedIcon: "\u{F0010}", phrase: c => L10n.strings.requestsBadge(c)},
        {label: L10n.strings.navMe, icon: "\u{F08BB}", selectedIcon: "\u{F0493}", phrase: c => L10n.displayDigits(String(c))}
    ]
    function badgeOf(tab) { return tab === 1 ? model.debtsBadge : tab === 2 ? model.friendsBadge : 0 }

    BranchStacks {
        id: content
        objectName: "shellContent"
        navigation: shell.navigation
        x: shell.desktop ? (L10n.rightToLeft ? 0 : desktopShell.sidebarWidth) : 0
        y: shell.desktop ? 64 : 0
        width: shell.desktop ? shell.width - desktopShell.sidebarWidth : shell.width
        height: shell.desktop ? shell.height - 64 : shell.height - navBar.height
    }

    MainNavBar {
        id: navBar
        visible: !shell.desktop
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        shell: shell
        model: model
    }

    DesktopShell {
        id: desktopShell
        visible: shell.desktop
        anchors.fill: parent
        shell: shell
        model: model
    }

    Shortcut { sequence: "Ctrl+N"; enabled: shell.active && shell.desktop; autoRepeat: true; onActivated: model.newDebt() }
    Shortcut { sequence: "Ctrl+F"; enabled: shell.active && shell.desktop; onActivated: desktopShell.focusSearch() }
    Shortcut { sequence: "Ctrl+1"; enabled: shell.active && shell.desktop; onActivated: model.select(0) }
    Shortcut { sequence: "Ctrl+2"; enabled: shell.active && shell.desktop; onActivated: model.select(1) }
    Shortcut { sequence: "Ctrl+3"; enabled: shell.active && shell.desktop; onActivated: model.select(2) }
    Shortcut { sequence: "Ctrl+4"; enabled: shell.active && shell.desktop; onActivated: model.select(3) }
}
