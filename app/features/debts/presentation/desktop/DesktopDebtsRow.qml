import QtQuick
import Kivora.Debts
import Kivora.Receipts

// One debt of the desktop list: a table row in table mode, else its card (8 apart); with its right-click menu.
// Opening it only selects it.
Item {
    id: cell
    property var row: null
    property int rowIndex: 0
    property DebtsScreenModel model: null
    property bool table: false
    readonly property bool selected: model !== null && row !== null && model.selectedId === row.debtId
    implicitHeight: shown.item !== null ? shown.item.implicitHeight + (cell.table ? 0 : 8) : 0

    function open() { cell.model.openDebt(cell.row.debtId) }

    Loader {
        id: shown
        x: cell.table ? 0 : 16
        y: cell.table ? 0 : 4
        width: Math.max(0, cell.width - (cell.table ? 0 : 32))
        sourceComponent: cell.table ? tableRow : card
    }
    Component {
        id: tableRow
        DebtsTableRow {
            row: cell.row
            selected: cell.selected
            onTapped: cell.open()
        }
    }
    Component {
        id: card
        DebtListCard {
            row: cell.row
            qrEnabled: true
            selected: cell.selected
            onTapped: cell.open()
            onQrTapped: ReceiptSheets.showReceiveByQrSheet(cell.row.debtId)
        }
    }
    DebtContextMenu {
        anchors.fill: parent
        row: cell.row
        onOpenRequested: cell.open()
    }
}
