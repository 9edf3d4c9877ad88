pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists
import Kivora.Ui

// A whole scrolling list page over one list handle: the header, the refreshing line, the rows (or the loading,
// empty, error or idle view filling the rest), the footer and the end space. Every scroll movement may ask for
// the next page; in the compact layout it can be pulled to refresh (the list's refresh with `extraRefresh`).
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
    readonly property alias view: listView

    ListView {
        id: listView
        objectName: "pagedListViewList"
        anchors.fill: parent
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: root.list && root.list.model && root.list.model.status === PagedListModel.Ready ? root.list.model : null
        reuseItems: false

        header: Column {
            width: listView.width
            Loader {
                objectName: "pagedListHeader"
                width: parent.width
                sourceComponent: root.header
            }
            RefreshingBar {
                width: parent.width
                shown: root.list !== null && root.list.model !== null && root.list.model.refreshing
            }
        }

        delegate: PagedRow {
            width: listView.width
            rowComponent: root.delegate
            separator: root.separator
            count: listView.count
        }

        footer: Column {
            width: listView.width
            PagedFooter {
                width: parent.width
                visible: listView.count > 0
                list: root.list
            }
            PagedStatusView {
                width: parent.width
                list: root.list
                empty: root.empty
                idle: root.idle
                skeletonCount: 6
                fillHeight: Math.max(0, listView.height - (listView.headerItem ? listView.headerItem.height : 0)
                                     - 32 - root.bottomObstruction)
            }
            Item {
                width: parent.width
                height: 32 + root.bottomObstruction
            }
        }

        onContentYChanged: {
            if (!root.list) return
            root.list.scrolled(contentHeight - height, contentY - originY)
        }

        // Stand-in until the kit's pull-to-refresh wrapper lands: a pull of 64 px past the top in the compact layout.
        onDragEnded: if (root.pullToRefresh && contentY - originY < -64) root.refresh()
    }

    // Runs the list's refresh together with the extra one; resolves when both have.
    function refresh() {
        if (!list) return
        const own = list.refresh()
        if (extraRefresh) extraRefresh()
        return own
    }
}
