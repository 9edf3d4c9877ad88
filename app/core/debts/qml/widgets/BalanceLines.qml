pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Widgets

// Where the user stands with one person as sentences, one a currency that is not settled: `lines` are the
// rows of BalanceRows (balanceLinesView); the amount is emphasised in the direction colour.
// The lines repeat by count and a line once made stays (hidden while unused), so a reused list row rebinds its
// lines instead of making them anew. A sentence is laid out as EmphasisText lays one out (its words in a Flow, two
// lines at most) from the words the rows bring, with one item a word: every row of a people list shows one or two
// of these, and each item of a row costs in every frame.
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
            readonly property string spoken: used ? lines.lines[index].spoken : ""
            readonly property int wordCount: used ? lines.lines[index].wordCount : 0
            readonly property var words: used ? lines.lines[index].words : []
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
            Flow {
                id: flow
                readonly property textStyle style: Theme.text.bodySmall
                property int madeWords: 0
                readonly property int wordCount: line.wordCount
                onWordCountChanged: madeWords = Math.max(madeWords, wordCount)
                Component.onCompleted: madeWords = Math.max(madeWords, wordCount)
                readonly property real lineStep: Math.max(1, Math.round(style.size * style.lineHeight))
                // Read through the font, so that it follows a style set after the metrics were made.
                readonly property real spaceWidth: metrics.font.pixelSize > 0 ? metrics.advanceWidth(" ") : 0
                readonly property string spokenText: line.spoken
                width: line.width - 20
                height: Math.min(implicitHeight, 2 * lineStep)
                clip: true
                Accessible.role: Accessible.StaticText
                Accessible.name: spokenText

                FontMetrics {
                    id: metrics
                    font: WidgetRules.font(flow.style.size, flow.style.weight)
                }
                Repeater {
                    model: Math.max(flow.wordCount, flow.madeWords)
                    // The word and the space after it: the space is padding on the word's trailing side.
                    delegate: KText {
                        id: word
                        required property int index
                        // A reused line's words follow its count a moment later.
                        readonly property bool used: index < flow.wordCount && line.words[index] !== undefined
                        readonly property bool emphasised: used && line.words[index].kind === EmphasisKind.Emphasis
                        readonly property real gap: used && line.words[index].space ? flow.spaceWidth : 0
                        visible: used
                        objectName: emphasised ? "emphasisValue" : "emphasisRun"
                        leftPadding: LayoutMirroring.enabled ? gap : 0
                        rightPadding: LayoutMirroring.enabled ? 0 : gap
                        width: Math.min(implicitWidth - gap, flow.width) + gap
                        height: flow.lineStep
                        style: flow.style
                        weight: emphasised ? Font.Bold : style.weight
                        color: emphasised ? line.tone : Theme.colors.onSurfaceVariant
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: used ? line.words[index].text : ""
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
