import QtQuick
import Kivora.Receipts

// floor(width / 8) dashes of equal width, 1 px high with 2 px on each side; none under 8 px.
Item {
    id: divider
    property color color: "#E0E0E0"
    readonly property int count: ReceiptRules.dashCount(width)
    implicitHeight: 1
    height: 1

    Row {
        Repeater {
            model: divider.count
            delegate: Item {
                width: divider.width / divider.count
                height: 1
                Rectangle {
                    x: 2
                    width: parent.width - 4
                    height: 1
                    color: divider.color
                }
            }
        }
    }
}
