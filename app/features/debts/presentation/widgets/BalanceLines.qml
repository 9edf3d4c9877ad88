pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Debts
import Kivora.Theme
import Kivora.Widgets

// Where the user stands with one person as sentences, one a currency that is not settled: `lines` are the
// rows of BalanceRows ([{glyph, color, sentence, amount}]); the amount is emphasised in the direction colour.
Column {
    id: lines
    objectName: "balanceLines"
    property var lines: []
    spacing: 0

    Repeater {
        model: lines.lines
        delegate: Row {
            id: line
            required property var modelData
            objectName: "balanceLine"
            width: lines.width
            topPadding: 2
            spacing: 4
            KIcon {
                text: line.modelData.glyph
                size: 16
                color: line.modelData.color
            }
            EmphasisText {
                width: line.width - 20
                sentence: (marker) => line.modelData.sentence
                value: line.modelData.amount
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                emphasisColor: line.modelData.color
                maxLines: 2
            }
        }
    }
}
