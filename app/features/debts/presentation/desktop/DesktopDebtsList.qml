import QtQuick
import Kivora.DebtKernel
import Kivora.Debts
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// The list side of the desktop debts view: quick filters, the filter bar with its search field, the table
// header in table mode, and the paged list headed by the writes waiting to send and the waiting items.
Item {
    id: side
    objectName: "desktopDebtsList"
    property DebtsScreenModel model: null
    property bool wide: true
    readonly property bool table: model !== null && model.tableMode(wide, width)

    DebtsTableColumns {
        id: tableColumns
        width: side.width
    }

    Column {
        id: top
        width: side.width
        spacing: 8
        topPadding: 12
        QuickFilterBar {
            width: side.width
            pills: side.model !== null ? side.model.quickFilters : []
            onChosen: (index) => side.model.chooseQuickFilter(index)
        }
        FilterBar {
            width: side.width
            model: side.model !== null ? side.model.filterBar : null
        }
        DebtsTableHeader {
            visible: side.table
            width: side.width
            columns: side.model !== null ? side.model.columns : []
            widths: tableColumns.widths
            onTapped: (column) => side.model.headerTap(column)
        }
        Rectangle {
            visible: side.table
            width: side.width
            height: 1
            color: Theme.kColors.cardBorder
        }
    }

    PagedListView {
        id: paged
        objectName: "desktopDebtsPaged"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: side.width
        list: side.model !== null ? side.model.list : null
        // The list's loaders make these, outside this file's context.
        // qmllint disable unqualified
        header: Component {
            Column {
                id: heads
                readonly property DebtsScreenModel screen: side.model
                readonly property bool any: outbox.visible || waiting.visible
                topPadding: any ? 8 : 0
                bottomPadding: any ? 12 : 0
                spacing: 12
                DebtsOutbox {
                    id: outbox
                    x: 16
                    width: parent.width - 32
                    model: heads.screen !== null ? heads.screen.outboxItems : null
                    actions: heads.screen !== null ? heads.screen.outboxActions : null
                    shown: heads.screen !== null && heads.screen.outboxShown
                }
                DebtsWaiting {
                    id: waiting
                    x: 16
                    width: parent.width - 32
                    model: side.model
                }
            }
        }
        rowRole: "entry"
        delegate: side.table ? tableRow : cardRow
        onRowActivated: (index, cell) => side.model.openDebt(cell.model.debtId)
        onRowMenuRequested: (index, cell, at) => menu.openFor(cell, at, paged.view)
        separator: Component { Item { height: 0 } }
        onShowsRowsChanged: if (showsRows) toTop.restart()
        empty: Component {
            EmptyState {
                objectName: "debtsEmpty"
                glyph: side.model.emptyGlyph
                title: side.model.emptyTitle
                message: side.model.emptyBody
                actionLabel: side.model.emptyAction
                action: () => side.model.emptyActionTriggered()
            }
        }
        // qmllint enable unqualified
        // One menu over the rows for every row.
        DebtContextMenu {
            id: menu
            anchors.fill: parent
            rowAt: (point) => {
                const at = menu.mapToItem(paged.view.contentItem, point.x, point.y)
                return paged.view.itemAt(at.x, at.y)
            }
            onOpenRequested: (debtId) => side.model.openDebt(debtId)
        }
        // The list's loaders make these, outside this file's context.
        // qmllint disable unqualified
        Component {
            id: tableRow
            DebtsTableRow {
                id: tableItem
                widths: tableColumns.widths
                selected: side.model !== null && side.model.selectedId === tableItem.row.debtId
                onTapped: side.model.openDebt(tableItem.row.debtId)
            }
        }
        Component {
            id: cardRow
            DesktopDebtsRow { model: side.model }
        }
        // qmllint enable unqualified
        // Table rows are reused as they scroll out and in (a row binds everything to its `row`); cards are not.
        // Without a buffer a row that leaves is the one that comes in, so a scroll makes no new rows at all.
        Binding {
            target: paged.view
            property: "reuseItems"
            value: side.table
        }
        Binding {
            target: paged.view
            property: "cacheBuffer"
            value: 0
            when: side.table
        }
        Timer {
            id: toTop
            interval: 0
            onTriggered: paged.view.contentY = paged.view.originY
        }
    }
}
