pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Lists
import Kivora.Widgets

// The full page's one scrolling list: its header holds the page's blocks down to the tabs and the top of the
// tab's content (or the whole schedule tab), its rows are the entries, the events or the photos' rows of tiles (made
// only as they come into view), its footer the tab's end (spinner, skeletons, error or empty view) and 32 at the end. Within 400 px of
// the end the tab's list loads its next page; pulling down refreshes in the compact layout. The rows are made
// from their files: in Qt 6.4 a view's delegate made from a bound component does not get its row's roles.
RefreshWhenDraggable {
    id: body
    objectName: "debtDetailBody"
    required property DebtDetailScreenModel model
    refreshAction: () => body.model.refresh()

    readonly property string tab: model.effectiveTab
    // The column of the page (its rows take the same): 720 at most, 16 from the edges, centred.
    readonly property real pageWidth: Math.min(flick.width - 32, 720)
    readonly property real side: (flick.width - pageWidth) / 2
    readonly property PagedListHandle paged: tab === "entries" ? model.entries.list
                                             : tab === "history" ? model.history.list
                                             : tab === "photos" && top.photos !== null ? top.photos.list : null
    readonly property bool pagedRows: paged !== null && paged.model.status === PagedListModel.Ready
                                      && paged.model.count > 0
    readonly property Component slot: Qt.createComponent("DetailSlot.qml")
    readonly property Component entryRow: Qt.createComponent("EntryTile.qml")
    readonly property Component activityRow: Qt.createComponent("ActivityTile.qml")
    readonly property Component photoRow: Qt.createComponent("PhotoRow.qml")

    // A page kept for another debt starts at its top, as a new page does.
    readonly property string debtId: model.debtId
    onDebtIdChanged: {
        flick.kept = -1
        flick.contentY = flick.originY
    }
    onTabChanged: body.showRows()
    onPagedChanged: body.showRows()
    onPagedRowsChanged: body.showRows()
    Component.onCompleted: body.showRows()

    // The list's rows and their delegate change together, through no rows: a delegate never meets another tab's
    // rows (read from the page's model, not from this item's properties, which may not follow yet). The offset
    // into the page stays where it was, as far as the new rows reach.
    function showRows(): void {
        const tab = body.model.effectiveTab
        const list = tab === "entries" ? body.model.entries.list : tab === "history" ? body.model.history.list
                   : tab === "photos" && top.photos !== null ? top.photos.list : null
        const shown = list !== null && list.model.status === PagedListModel.Ready && list.model.count > 0
        // The photos come as rows of tiles.
        const rows = !shown ? null : tab === "photos" ? top.photos.rows : list.model
        const delegate = rows === null ? null : tab === "entries" ? body.entryRow
                       : tab === "history" ? body.activityRow : body.photoRow
        if (rows === flick.rows && delegate === flick.rowDelegate) return
        const offset = flick.kept >= 0 ? flick.kept : flick.contentY - flick.originY
        flick.rows = null
        flick.model = null
        flick.rowDelegate = delegate
        flick.delegate = delegate
        flick.rows = rows
        flick.model = rows
        flick.kept = offset
        flick.forceLayout()
        flick.keep()
        flick.rowsToWarm = delegate === body.photoRow
        flick.warmRows()
    }

    // The place takes the part's height: the header's follows in the part's own handler below, the footer's by
    // a binding.
    function fill(place: Item, part: Item): void {
        if (place === null) return
        part.parent = place
        place.height = part.implicitHeight
        if (part === end) place.height = Qt.binding(() => end.implicitHeight)
    }

    ListView {
        id: flick
        objectName: "debtDetailList"
        // What it shows now (its own model and delegate are untyped).
        property QtObject rows: null
        property Component rowDelegate: null
        anchors.fill: parent
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true
        // Rows leaving the view take the rows coming in: a row binds all it shows to its roles, and what it
        // keeps of its own resets when it is reused. No rows are kept beyond the view: a scroll's frame then
        // takes the rows that left instead of making the buffer's rows as well.
        reuseItems: true
        cacheBuffer: 0
        // Header and footer are empty places that the page's own top and end fill: these keep their state when
        // the view makes its places anew.
        header: body.slot
        footer: body.slot
        onHeaderItemChanged: body.fill(flick.headerItem, top)
        onFooterItemChanged: body.fill(flick.footerItem, end)

        // The page's top changes height (the server's copy brings quick actions, a banner, a card; a tab its
        // own top): the view keeps its first row in place, which would move what stands at the top of the view
        // while that is the page's top. It stays, as in a page that grows below it.
        Connections {
            target: top
            function onImplicitHeightChanged(): void {
                if (!flick.headerItem) return
                const offset = flick.contentY - flick.originY
                const within = offset < flick.headerItem.height
                // Set through the view, not a local: qmlcachegen 6.4 crashes compiling a write to a local's property.
                flick.headerItem.height = top.implicitHeight
                if (!within || flick.moving) return
                flick.forceLayout()
                flick.contentY = flick.originY + offset
            }
        }

        // The offset to keep while the new rows come in (they may arrive after the switch): taken as far as the
        // content reaches, until it reaches all of it or the user moves the page; -1 for none.
        property real kept: -1
        function keep(): void {
            if (kept < 0) return
            const reach = Math.max(0, contentHeight - height)
            contentY = originY + Math.min(kept, reach)
            if (reach >= kept) kept = -1
        }
        onContentHeightChanged: keep()

        // Photo rows scroll a screen or more at a time, and the view makes the rows coming in before it lets go
        // of those leaving: a first scroll would make its rows from nothing. Once the rows show and the view has
        // its height, the rows of the two screens below are made (a buffer for the moment) and go to the view's
        // pool, which the first scrolls reuse.
        property bool rowsToWarm: false
        onHeightChanged: warmRows()
        function warmRows(): void {
            if (!rowsToWarm || height <= 0) return
            rowsToWarm = false
            cacheBuffer = 2 * height
            cacheBuffer = 0
        }
        onMovementStarted: kept = -1

        onContentYChanged: {
            if (body.paged !== null)
                body.paged.scrolled(Math.max(0, contentHeight - height), contentY - originY)
        }

        DetailTop {
            id: top
            x: body.side
            width: body.pageWidth
            model: body.model
        }
        DetailEnd {
            id: end
            x: body.side
            width: body.pageWidth
            model: body.model
            photos: top.photos
        }
    }
}
