pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists
import Kivora.Widgets

// A whole scrolling list page over one list handle: the header, the refreshing line, the rows (made as they come
// into view) with their footer, or the loading, empty, error or idle view filling the rest, and the end space.
// Every scroll movement may ask for the next page; in the compact layout it can be pulled to refresh (the list's
// refresh together with `extraRefresh`). The rows are one keyboard list (KList): Enter on a row reports
// `rowActivated`, the Menu key or Shift+F10 `rowMenuRequested` at a point of this item, each with the row's cell
// (its `model` is the row, `rowItem` the row component's item).
Item {
    id: root
    objectName: "pagedListView"
    property PagedListHandle list: null
    property Component delegate: null
    // The role the delegate gets as its `row` (see PagedRow), or "" for the row's model object.
    property string rowRole: ""
    property Component separator: null
    property Component empty: null
    property Component idle: null
    property Component header: null
    property alias accessibleName: flick.accessibleName
    signal rowActivated(int index, PagedRow cell)
    signal rowMenuRequested(int index, PagedRow cell, point at)
    // Extra work of a pull-to-refresh: a function returning a promise or a task (or nothing).
    property var extraRefresh: null
    // The space below the last content: 32 plus what covers the page's bottom edge.
    property real bottomObstruction: SafeInsets.bottomObstruction
    readonly property bool pullToRefresh: !refresher.desktop
    readonly property alias view: flick
    // Rows leaving the view are reused for the rows coming in; only for delegates that bind all they show to
    // their row.
    property bool reuseRows: false
    readonly property Component topPart: Qt.createComponent("PagedListTop.qml")
    readonly property Component endPart: Qt.createComponent("PagedListEnd.qml")
    readonly property bool showsRows: list !== null && list.model !== null
                                      && list.model.status === PagedListModel.Ready && list.model.count > 0

    RefreshWhenDraggable {
        id: refresher
        anchors.fill: parent
        refreshAction: () => root.refresh()

        KList {
            id: flick
            objectName: "pagedListViewList"
            reuseItems: root.reuseRows
            // Over-dragging keeps even a short list movable: it can be pulled and still raises scroll movements.
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            clip: true
            model: root.showsRows ? root.list.model : null
            onActivated: (index) => {
                const cell = flick.itemAtIndex(index) as PagedRow
                if (cell) root.rowActivated(index, cell)
            }
            onMenuRequested: (index, at) => {
                const cell = flick.itemAtIndex(index) as PagedRow
                if (cell) root.rowMenuRequested(index, cell, flick.mapToItem(root, at.x, at.y))
            }
            delegate: PagedRow {
                width: flick.width
                rowComponent: root.delegate
                rowRole: root.rowRole
                separator: root.separator
                count: root.list && root.list.model ? root.list.model.count : 0
            }

            // Made from files: components declared here could not be made by the view (bound components).
            header: root.topPart
            footer: root.endPart
            onHeaderItemChanged: {
                const part = headerItem as PagedListTop
                if (!part) return
                part.width = Qt.binding(() => flick.width)
                part.list = Qt.binding(() => root.list)
                part.header = Qt.binding(() => root.header)
            }
            onFooterItemChanged: {
                const part = footerItem as PagedListEnd
                if (!part) return
                part.width = Qt.binding(() => flick.width)
                part.list = Qt.binding(() => root.list)
                part.showsRows = Qt.binding(() => root.showsRows)
                part.empty = Qt.binding(() => root.empty)
                part.idle = Qt.binding(() => root.idle)
                part.bottomObstruction = Qt.binding(() => root.bottomObstruction)
                part.fillHeight = Qt.binding(() => Math.max(0, flick.height - (flick.headerItem ? flick.headerItem.height : 0)
                                                                - 32 - root.bottomObstruction))
            }

            // A list at its start stays there: a header that grows, or first rows that come under it, move the
            // origin while the view keeps its first row in place, which would leave the header above the view.
            property bool atStart: true
            onOriginYChanged: if (atStart && !moving) contentY = originY

            // Only movements count: placing the header or a new page moves contentY too.
            onContentYChanged: {
                atStart = contentY <= originY + 0.5
                if (root.list && (moving || dragging)) root.list.scrolled(contentHeight - height, contentY - originY)
            }
        }
    }

    // Runs the list's refresh together with the extra one; the promise of both (a failed list refresh ends too:
    // the list keeps its failure in its state).
    function refresh() {
        if (!list) return null
        const settled = (work) => {
            if (work instanceof Promise) return work.then(() => {}, () => {})
            if (work && typeof work.then === "function") return new Promise((resolve) => work.then(resolve))
            return Promise.resolve()
        }
        return Promise.all([settled(list.refresh()), settled(extraRefresh ? extraRefresh() : null)])
    }
}
