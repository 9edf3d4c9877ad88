import QtQuick
import Kivora.Shell
import Kivora.ProfileBanner
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The frame around the four tabs: the desktop shell from 900 px, the bottom bar below.
Item {
    id: shell
    objectName: "appShell"
    property NavigationModel navigation: null
    readonly property bool desktop: LayoutMode.isDesktop(width)
    // How far the floating new-debt button reaches into the pages.
    readonly property real navBarOverlap: desktop ? 0 : 18
    // The desktop sidebar's width: 248, 76 collapsed.
    readonly property real sidebarWidth: model.collapsed ? 76 : 248
    // Set by the root app while something above the shell takes the window: an open sheet, the release gate's
    // blocking page or the lock screen.
    property bool covered: false
    // Shortcuts act only while the shell is what the user sees: nothing of the root navigator above it, nothing
    // covering it.
    readonly property bool active: navigation !== null && navigation.rootPages.count === 0 && !covered
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    ShellModel { id: model }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }

    // The pages: beside the sidebar and under the top bar, at most 1600 wide, or above the bottom bar.
    Item {
        id: contentArea
        anchors.fill: parent
        anchors.leftMargin: shell.desktop ? shell.sidebarWidth : 0
        anchors.topMargin: shell.desktop ? 64 : 0
        anchors.bottomMargin: shell.desktop ? 0 : navBar.height
        // The pages inside the account-deletion banner, which shows above them while a deletion is scheduled.
        DeletionBanner {
            width: shell.desktop ? Math.min(parent.width, 1600) : parent.width
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter
            // What scrolling pages keep clear at their bottom (SafeInsets).
            NavBarOverlap {
                objectName: "shellNavBarOverlap"
                anchors.fill: parent
                value: shell.navBarOverlap
                BranchStacks {
                    id: content
                    objectName: "shellContent"
                    anchors.fill: parent
                    navigation: shell.navigation
                    // A pane for F6 where the page has no panes of its own.
                    Panes.pane: true
                }
            }
        }
    }

    // The bottom bar is made the first time the shell is laid out narrow, the desktop shell the first time it is
    // laid out wide, and each is kept: a window that never changes its layout needs only one of them.
    property bool compactSeen: false
    property bool desktopSeen: false
    onWidthChanged: {
        if (width > 0 && !desktop) compactSeen = true;
        if (desktop) desktopSeen = true;
    }
    Loader {
        id: navBar
        visible: !shell.desktop
        active: shell.compactSeen
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Component.onCompleted: setSource(Qt.resolvedUrl("MainNavBar.qml"), {"model": model})
    }

    Loader {
        id: desktopShell
        visible: shell.desktop
        enabled: shell.desktop
        active: shell.desktopSeen
        anchors.fill: parent
        Component.onCompleted: setSource(Qt.resolvedUrl("DesktopShell.qml"),
                                         {"model": model, "sidebarWidth": shell.sidebarWidth})
    }
    Binding {
        when: desktopShell.item !== null
        target: desktopShell.item
        property: "sidebarWidth"
        value: shell.sidebarWidth
    }

    Shortcut { sequence: "Ctrl+N"; enabled: shell.active && shell.desktop; autoRepeat: true; onActivated: model.newDebt() }
    Shortcut { sequence: "Ctrl+F"; enabled: shell.active && shell.desktop; onActivated: (desktopShell.item as DesktopShell).focusSearch() }
    Shortcut { sequence: "Ctrl+1"; enabled: shell.active && shell.desktop; onActivated: model.select(0) }
    Shortcut { sequence: "Ctrl+2"; enabled: shell.active && shell.desktop; onActivated: model.select(1) }
    Shortcut { sequence: "Ctrl+3"; enabled: shell.active && shell.desktop; onActivated: model.select(2) }
    Shortcut { sequence: "Ctrl+4"; enabled: shell.active && shell.desktop; onActivated: model.select(3) }
    // Between the sidebar and the page's panes (list, detail).
    Shortcut { sequence: "F6"; enabled: shell.active && shell.desktop; onActivated: shell.Panes.move(false) }
    Shortcut { sequence: "Shift+F6"; enabled: shell.active && shell.desktop; onActivated: shell.Panes.move(true) }
    Shortcut { sequence: "Ctrl+Tab"; enabled: shell.active && shell.desktop; onActivated: shell.Panes.move(false) }
    Shortcut {
        sequences: ["Ctrl+Shift+Tab", "Ctrl+Shift+Backtab"]
        enabled: shell.active && shell.desktop
        onActivated: shell.Panes.move(true)
    }
}
