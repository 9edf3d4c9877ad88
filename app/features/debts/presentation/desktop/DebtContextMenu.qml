pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Debts
import QtQuick.Controls
import Kivora.Theme
import Kivora.Widgets
import Kivora.Receipts
import Kivora.L10n

// The right-click menu of one debt, laid over its row or card: a release of the right button opens it at the
// pointer with "Open", "Receive payment by QR" (only when the debt can take one) and "Statement". The child
// below keeps its own left-button taps. A chosen action runs only while this item still exists.
Item {
    id: holder
    objectName: "debtContextMenu"
    property var row: null
    signal openRequested()

    TapHandler {
        id: secondary
        acceptedButtons: Qt.RightButton
        onTapped: (point) => {
            const at = point.position
            menu.popup(holder, at.x, at.y)
        }
    }

    Menu {
        id: menu
        objectName: "debtContextMenuPopup"
        DebtMenuItem {
            objectName: "debtMenuOpen"
            label: L10n.strings.desktopOpen
            glyph: "\u{F03CC}"
            onTriggered: holder.openRequested()
        }
        DebtMenuItem {
            objectName: "debtMenuQr"
            visible: holder.row !== null && holder.row.canReceiveByQr === true
            height: visible ? 48 : 0
            label: L10n.strings.receiveByQrAction
            glyph: "\u{F0432}"
            onTriggered: ReceiptSheets.showReceiveByQrSheet(holder.row.debtId)
        }
        DebtMenuItem {
            objectName: "debtMenuStatement"
            label: L10n.strings.moreStatement
            glyph: "\u{F09ED}"
            onTriggered: ReceiptSheets.showStatementSheet(holder.row.debtId)
        }
    }
}
