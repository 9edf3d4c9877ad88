import QtQuick
import Kivora.Shell
import Kivora.Widgets

// The desktop layout: the sidebar on the start side and the top bar (64 px) with the tab's title, the search box
// and three actions. The pages sit beside and below them (AppShell).
Item {
    id: desk
    objectName: "desktopShell"
    required property ShellModel model
    // The shell's, which lays the pages out beside it.
    required property real sidebarWidth

    function focusSearch() { topBar.focusSearch() }

    DesktopSearchModel { id: search }

    DesktopSidebar {
        id: sidebar
        width: desk.sidebarWidth
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        model: desk.model
        Panes.pane: true
        Panes.order: -1  // first, though the pages come before it in the item tree
    }

    DesktopTopBar {
        id: topBar
        anchors.left: sidebar.right
        anchors.right: parent.right
        anchors.top: parent.top
        model: desk.model
        search: search
    }

    // The search results, above everything; a click outside hides them and keeps the text.
    MouseArea {
        anchors.fill: parent
        visible: search.panelShown
        z: 50
        onClicked: search.hidePanel()
    }
    SearchResults {
        id: results
        z: 51
        search: search
        // 4 below the box's bottom-left corner, also in right-to-left layouts.
        x: topBar.x + topBar.searchBoxX
        y: topBar.y + topBar.searchBoxBottom + 4
        onChosen: topBar.clearSearch()
    }
}
