import QtQuick
import Kivora.Lists
import Kivora.Ui

// A whole scrolling list page over one list handle: the header, the refreshing line, the list's body (the rows,
// or the loading, empty, error or idle view filling the rest), and the end space. Every scroll movement may ask
// for the next page; in the compact layout it can be pulled to refresh (the list's refresh with `extraRefresh`).
Item {
    id: root
    objectName: "pagedListView"
    property PagedListHandle list: null
    property Component delegate: null
    property Component separator: null
    property Component empty: null
    property Component idle: null
    property Component header: null
    // Extra work of a pull-to-refresh: a function returning a promise-like (or nothing).
    property var extraRefresh: null
    // The space below the last content: 32 plus what covers the page's bottom edge.
    property real bottomObstruction: 0
    readonly property bool pullToRefresh: !LayoutMode.isDesktop(width)
    readonly property alias view: flick

    Flickable {
        id: flick
        objectName: "pagedListViewList"
        anchors.fill: parent
        // Always scrollable, so a short list can be pulled and still raises scroll movements.
        contentHeight: Math.max(content.height, height + 1)
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        Column {
            id: content
            width: flick.width
            Loader {
                id: headerLoader
                objectName: "pagedListHeader"
                width: parent.width
                sourceComponent: root.header
            }
            RefreshingBar {
                id: refreshing
                width: parent.width
                shown: root.list !== null && root.list.model !== null && root.list.model.refreshing
            }
            PagedSliver {
                width: parent.width
                list: root.list
                delegate: root.delegate
                separator: root.separator
                empty: root.empty
                idle: root.idle
                skeletonCount: 6
                showMoreButton: false
                fillHeight: Math.max(0, flick.height - headerLoader.height - refreshing.height - 32 - root.bottomObstruction)
            }
            Item {
                width: parent.width
                height: 32 + root.bottomObstruction
            }
        }

        onContentYChanged: {
            if (root.list) root.list.scrolled(contentHeight - height, contentY - originY)
        }

        // Stand-in until the kit's pull-to-refresh wrapper lands: a pull of 64 px past the top in the compact layout.
        onDragEnded: if (root.pullToRefresh && contentY - originY < -64) root.refresh()
    }

    // Runs the list's refresh together with the extra one; gives the list's awaitable.
    function refresh() {
        if (!list) return
        const own = list.refresh()
        if (extraRefresh) extraRefresh()
        return own
    }
}
