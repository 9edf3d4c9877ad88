import QtQuick
import Kivora.Theme
import Kivora.Widgets

// An entry's amount and, when it carries one, its discount line below ("entry-discount"), aligned as asked.
Column {
    id: amountText
    property string amount: ""
    property color color: Theme.colors.onSurface
    property string discountLine: ""
    property bool alignEnd: true
    property bool large: false
    // The column's width before it lays its texts out (a polish later), for a row that makes room for it.
    readonly property real naturalWidth: Math.max(amountLabel.implicitWidth,
                                                  discountLine.length > 0 ? discountLabel.implicitWidth : 0)
    spacing: 2
    KText {
        id: amountLabel
        objectName: "entryAmount"
        anchors.right: amountText.alignEnd ? parent.right : undefined
        style: amountText.large ? Theme.text.headlineSmall : Theme.text.titleMedium
        weight: Font.Bold
        color: amountText.color
        text: amountText.amount
    }
    KText {
        id: discountLabel
        objectName: "entry-discount"
        visible: amountText.discountLine.length > 0
        anchors.right: amountText.alignEnd ? parent.right : undefined
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        maximumLineCount: 1
        text: amountText.discountLine
    }
}
