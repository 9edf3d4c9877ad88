pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A read-only summary of an entry: its flow badge and sentence, the amount, then its facts one per line.
Rectangle {
    id: card
    objectName: "entrySummaryCard"
    property string sentence: ""
    property string flowGlyph: ""
    property color flowBackground
    property color flowForeground
    property string amount: ""
    property color amountColor
    property string discountLine: ""
    property list<string> labels
    property list<string> values

    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.colors.surfaceContainerLow
    border.width: 1
    border.color: Theme.kColors.cardBorder

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        Row {
            width: parent.width
            spacing: 12
            FlowIcon {
                glyph: card.flowGlyph
                background: card.flowBackground
                foreground: card.flowForeground
            }
            KText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 52
                style: Theme.text.titleMedium
                wrapMode: Text.Wrap
                text: card.sentence
            }
        }
        EntryAmountText {
            alignEnd: false
            large: true
            amount: card.amount
            color: card.amountColor
            discountLine: card.discountLine
        }
        Rectangle { width: parent.width; height: 1; color: Theme.kColors.cardBorder }
        Repeater {
            model: card.labels.length
            delegate: SummaryRow {
                required property int index
                width: column.width
                label: card.labels[index]
                value: index < card.values.length ? card.values[index] : ""
            }
        }
    }
}
