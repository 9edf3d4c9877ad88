import QtQuick
import Kivora.DebtKernel
import Kivora.Home

// One overdue due inside the overdue card; the last one closes the card.
Item {
    id: row
    property homeDue data_
    property bool hidden: false
    property HomeScreenState model
    implicitHeight: dueRow.implicitHeight + (data_.last ? 12 : 0)

    OverdueCardSlice { anchors.fill: parent; roundBottom: row.data_.last }
    DueRow {
        id: dueRow
        objectName: "overdueDue"
        x: 16
        width: parent.width - 32
        height: implicitHeight
        data_: row.data_
        hidden: row.hidden
        onTapped: row.model.openDebt(row.data_.debtId)
    }
}
