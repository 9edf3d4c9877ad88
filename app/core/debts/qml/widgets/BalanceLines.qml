pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Widgets

// Where the user stands with one person as sentences, one a currency that is not settled: `lines` are the
// rows of BalanceRows ([{glyph, color, sentence, amount}]); the amount is emphasised in the direction colour.
// The lines repeat by count and a line once made stays (hidden while unused), so a reused list row rebinds its
// lines instead of making them anew.
Column {
    id: lines
    objectName: "balanceLines"
    property var lines: []
    readonly property int lineCount: lines.lines.length
    property int madeLines: 0
    onLineCountChanged: madeLines = Math.max(madeLines, lineCount)
    Component.onCompleted: madeLines = Math.max(madeLines, lineCount)
    spacing: 0

    Repeater {
        model: Math.max(lines.lineCount, lines.madeLines)
        delegate: Row {
            id: line
            required property int index
            readonly property bool used: index < lines.lineCount
            readonly property string glyph: used ? lines.lines[index].glyph : ""
            readonly property color tone: used ? lines.lines[index].color : "transparent"
            readonly property string sentence: used ? lines.lines[index].sentence : ""
            readonly property string amount: used ? lines.lines[index].amount : ""
            visible: used
            objectName: "balanceLine"
            width: lines.width
            topPadding: 2
            spacing: 4
            KIcon {
                text: line.glyph
                size: 16
                color: line.tone
            }
            EmphasisText {
                width: line.width - 20
                sentence: (marker) => line.sentence
                value: line.amount
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                emphasisColor: line.tone
                maxLines: 2
            }
        }
    }
}
