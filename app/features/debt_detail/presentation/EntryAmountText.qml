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
    spacing: 2
    KText {
        objectName: "entryAmount"
        anchors.right: amountText.alignEnd ? parent.right : undefined
        style: amountText.large ? Theme.text.headlineSmall : Theme.text.titleMedium
        weight: Font.Bold
        color: amountText.color
        text: amountText.amount
    }
    KText {
        objectName: "entry-discount"
        visible: amountText.discountLine.length > 0
        anchors.right: amountText.alignEnd ? parent.right : undefined
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        maximumLineCount: 1
        text: amountText.discountLine
    }
}
