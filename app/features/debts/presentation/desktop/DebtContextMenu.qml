pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Debts
import Kivora.Lists
import Kivora.Widgets
import Kivora.Receipts
import Kivora.L10n
import Kivora.Ui

// The right-click menu of the debts in a list, one for all of them (a menu in every row made scrolling slow):
// laid over the list, a release of the right button over a debt opens it at the pointer with "Open", "Receive
// payment by QR" (only when the debt can take one) and "Statement"; right to left it opens towards the start
// side; the keyboard opens it with `openFor`. Left-button input passes through to the rows. A chosen action runs only while the row it was opened on
// still exists and still shows that debt.
Item {
    id: holder
    objectName: "debtContextMenu"
    // The list's row under a point of this item (an item whose `model` is the debt's row), or null.
    property var rowAt: null
    signal openRequested(string debtId)

    // What the open menu is for; `owner` turns null when its row goes.
    property Item owner: null
    property string debtId: ""

    function ownerShowsDebt(): bool {
        const owner = holder.owner as PagedRow
        const row = owner !== null ? owner.model : null
        return row !== null && row !== undefined && row.debtId === holder.debtId
    }
    function run(action) {
        if (holder.ownerShowsDebt()) action(holder.debtId)
    }

    // The keyboard's list that opened the menu gets the focus back when it closes, unless the chosen action gave
    // it to what it opened (a sheet, which gives it back to the list when it closes).
    property Item focusAfter: null

    // Opens the menu for the row `item` at `at` (a point of this item): the pointer's, or the keyboard's place
    // (with the list to give the focus back to).
    function openFor(item: Item, at: point, focusAfter: Item) {
        const cell = item as PagedRow
        const row = cell !== null ? cell.model : null
        if (!row) return
        holder.focusAfter = focusAfter
        holder.owner = item
        holder.debtId = row.debtId
        offered.offer(row.canReceiveByQr === true)
        // Right to left, it opens towards the start side: its top-right corner at the pointer.
        menu.popup(holder, L10n.rightToLeft ? at.x - menu.width : at.x, at.y)
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (point) => {
            const at = point.position
            holder.openFor(holder.rowAt ? holder.rowAt(at) : null, at, null)
        }
    }

    DebtContextActions {
        id: offered
    }
    Connections {
        target: offered.actions
        function onTriggered(id: string) {
            if (id === "open") holder.run((debtId) => holder.openRequested(debtId))
            else if (id === "receiveByQr") holder.run((debtId) => ReceiptSheets.showReceiveByQrSheet(debtId))
            else if (id === "statement") holder.run((debtId) => ReceiptSheets.showStatementSheet(debtId))
        }
    }

    ActionMenu {
        id: menu
        objectName: "debtContextMenuPopup"
        actions: offered.actions
        onClosed: {
            OverlayRules.giveBack(holder, holder.focusAfter)
            holder.focusAfter = null
        }
    }
}
