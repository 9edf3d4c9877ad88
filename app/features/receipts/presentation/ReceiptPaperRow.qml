import QtQuick
import Kivora.Receipts
import Kivora.Theme
import Kivora.Widgets

// One label-value row of the paper: the label one share of the width, the value two, at the end side, wrapping.
Item {
    id: line
    property receiptRow row
    property color labelColor
    property color valueColor
    implicitHeight: Math.max(label.implicitHeight, value.implicitHeight)

    KText {
        id: label
        anchors.left: parent.left
        width: line.width / 3 - 8
        style: Theme.text.bodySmall
        color: line.labelColor
        wrapMode: Text.Wrap
        text: line.row.label
    }
    KText {
        id: value
        anchors.right: parent.right
        width: line.width * 2 / 3
        style: Theme.text.bodyMedium
        weight: line.row.bold ? Font.Bold : Theme.text.bodyMedium.weight
        color: line.valueColor
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignRight
        text: line.row.value
    }
}
