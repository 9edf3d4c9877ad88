import QtQuick
import Kivora.DebtKernel
import Kivora.Debts
import Kivora.Receipts

// One debt of the desktop list as its card (8 apart), when the list is not a table. Opening it only selects it.
Item {
    id: cell
    property debtRow row
    property int rowIndex: 0
    property DebtsScreenModel model: null
    implicitHeight: card.implicitHeight + 8

    DebtListCard {
        id: card
        x: 16
        y: 4
        width: Math.max(0, cell.width - 32)
        row: cell.row
        qrEnabled: true
        listed: true
        selected: cell.model !== null && cell.model.selectedId === cell.row.debtId
        onTapped: cell.model.openDebt(cell.row.debtId)
        onQrTapped: ReceiptSheets.showReceiveByQrSheet(cell.row.debtId)
    }
}
