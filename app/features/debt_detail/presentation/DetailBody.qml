import QtQuick
import Kivora.DebtDetail
import Kivora.Lists
import Kivora.Widgets

// The full page's one scrolling list: its header holds the page's blocks down to the tabs and the top of the
// tab's content, its rows are the effective tab's (entries, installments or events, made only as they come into
// view), its footer the tab's end (spinner, skeletons, error or empty view) and 32 at the end. Within 400 px of
// the end the tab's list loads its next page; pulling down refreshes in the compact layout. Its components are
// not bound: in Qt 6.4 a view's delegate made from a bound component does not get its row's roles.
RefreshWhenDraggable {
    id: body
    objectName: "debtDetailBody"
    required property DebtDetailScreenModel model
    refreshAction: () => body.model.refresh()

    readonly property string tab: model.effectiveTab
    // The column of the page: 720 at most, 16 from the edges, centred.
    readonly property real pageWidth: Math.min(flick.width - 32, 720)
    readonly property real side: (flick.width - pageWidth) / 2
    readonly property PagedListHandle paged: tab === "entries" ? model.entries.list
                                             : tab === "history" ? model.history.list : null
    readonly property bool pagedRows: paged !== null && paged.model.status === PagedListModel.Ready
                                      && paged.model.count > 0
    readonly property int scheduleRows: model.schedule.phase === ScheduleViewModel.Rows ? model.schedule.count : 0
    readonly property Component slot: Qt.createComponent("DetailSlot.qml")

    onTabChanged: body.showRows()
    onPagedChanged: body.showRows()
    onPagedRowsChanged: body.showRows()
    onScheduleRowsChanged: body.showRows()
    Component.onCompleted: body.showRows()

    // The list's model and delegate change together, through no rows: a delegate never meets another tab's rows
    // (read from the page's model, not from this item's properties, which may not follow yet). The offset into
    // the page stays where it was, as far as the new rows reach.
    function showRows(): void {
        const tab = body.model.effectiveTab
        const rows = tab === "entries" ? entryRow : tab === "history" ? activityRow
                     : tab === "schedule" ? installmentRow : null
        const list = tab === "entries" ? body.model.entries.list : tab === "history" ? body.model.history.list : null
        const ready = list !== null && list.model.status === PagedListModel.Ready && list.model.count > 0
        const schedule = body.model.schedule
        const offset = flick.kept >= 0 ? flick.kept : flick.contentY - flick.originY
        if (tab === "schedule") {
            const count = schedule.phase === ScheduleViewModel.Rows ? schedule.count : 0
            if (flick.delegate === rows && flick.model === count) return
            flick.model = null
            flick.delegate = rows
            flick.model = count
        } else {
            const next = ready ? list.model : null
            if (flick.delegate === rows && flick.model === next) return
            flick.model = null
            flick.delegate = rows
            flick.model = next
        }
        flick.kept = offset
        flick.forceLayout()
        flick.keep()
    }

    ListView {
        id: flick
        objectName: "debtDetailList"
        anchors.fill: parent
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true
        spacing: body.tab === "schedule" ? 8 : 0
        // Header and footer are empty places that the page's own top and end fill: these keep their state when
        // the view makes its places anew.
        header: body.slot
        footer: body.slot
        onHeaderItemChanged: {
            const slot = headerItem as DetailSlot
            if (!slot) return
            top.parent = slot
            slot.height = top.implicitHeight
        }
        onFooterItemChanged: {
            const slot = footerItem as DetailSlot
            if (!slot) return
            end.parent = slot
            slot.height = Qt.binding(() => end.implicitHeight)
        }

        // The page's top changes height (the server's copy brings quick actions, a banner, a card; a tab its
        // own top): the view keeps its first row in place, which would move what stands at the top of the view
        // while that is the page's top. It stays, as in a page that grows below it.
        Connections {
            target: top
            function onImplicitHeightChanged(): void {
                const slot = flick.headerItem
                if (!slot) return
                const offset = flick.contentY - flick.originY
                const within = offset < slot.height
                slot.height = top.implicitHeight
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
        onMovementStarted: kept = -1

        onContentYChanged: {
            if (body.model.list !== null)
                body.model.list.scrolled(Math.max(0, contentHeight - height), contentY - originY)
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
        }

        Component {
            id: entryRow
            EntryTile {
                x: body.side
                width: body.pageWidth
                timeline: body.model.entries
            }
        }
        Component {
            id: activityRow
            ActivityTile {
                x: body.side
                width: body.pageWidth
                history: body.model.history
            }
        }
        Component {
            id: installmentRow
            InstallmentTile {
                required property int index
                x: body.side
                width: body.pageWidth
                row: body.model.schedule.row(index)
            }
        }
    }
}
