import QtQuick
import Kivora.DebtKernel

// One debt of a profile's shared debts: its card (never selected) and 8 below; a tap opens the debt above the
// profile, the QR button the receive-by-QR sheet.
Item {
    id: cell
    required property debtRow entry
    required property int index
    property SharedDebtsSectionModel sectionModel: null
    implicitHeight: card.implicitHeight + 8
    DebtListCard {
        id: card
        width: cell.width
        row: cell.entry
        qrEnabled: true
        onTapped: cell.sectionModel.openDebt(cell.index)
        onQrTapped: cell.sectionModel.receiveByQr(cell.index)
    }
}
