import QtQuick
import Kivora.DebtKernel
// An entry led by its debt type's tile.
ReportRowItem {
    id: row
    required property string tileType

    DebtTypeTile {
        anchors.left: parent.left
        y: 4
        size: 36
        type: row.tileType
    }
}
