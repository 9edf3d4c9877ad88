import QtQuick
import Kivora.Theme
import Kivora.Widgets

// One row of a report's results: a gap, a currency title, or a block's line.
Item {
    id: row
    required property string kind
    required property string text
    required property real gapHeight
    implicitHeight: row.kind === "gap" ? row.gapHeight : label.implicitHeight + (row.kind === "line" ? 32 : 8)
    Accessible.name: row.text

    Rectangle {
        visible: row.kind === "line"
        anchors.fill: parent
        radius: 16
        color: Theme.components.card.color
        border.color: Theme.components.card.borderColor
    }
    KText {
        id: label
        visible: row.kind !== "gap"
        x: row.kind === "line" ? 16 : 4
        width: row.width - 2 * x
        anchors.verticalCenter: parent.verticalCenter
        style: row.kind === "currencyTitle" ? Theme.text.labelLarge : Theme.text.bodyMedium
        weight: row.kind === "currencyTitle" ? Font.Bold : label.style.weight
        color: row.kind === "currencyTitle" ? Theme.colors.onSurfaceVariant : Theme.colors.onSurface
        textFormat: Text.PlainText
        text: row.text
    }
}
