pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A sentence with one emphasised value. `sentence` is a function that builds the whole text from a placeholder
// (the marker U+E000); the value takes its place together with whatever touches the marker (punctuation, a
// suffix). With `badgeName` and a `badge` component, the badge follows the first occurrence of the name before
// and after the value (never inside it), 4 px after the name. Names and values are never read as markup: every
// word is its own plain-text item in a Flow, which wraps between words (the emphasised span stays whole).
// `maxLines` cuts the sentence after that many lines.
Item {
    id: sentenceText
    property var sentence: null
    property string value: ""
    property textStyle style: Theme.text.bodyMedium
    property textStyle emphasisStyle: style
    property int emphasisWeight: Font.Bold
    property color color: Theme.colors.onSurface
    property color emphasisColor: color
    property int maxLines: 0
    property string badgeName: ""
    property Component badge: null

    readonly property string text: {
        const build = sentence
        return typeof build === "function" ? build(WidgetRules.emphasisMarker()) : ""
    }
    readonly property var runs: WidgetRules.emphasisRuns(text, value, badge !== null ? badgeName : "")
    readonly property string spokenText: runs.map(r => r.text).join("")
    // Words with the space after them; the emphasis, the badge and isolated spans (a name, an amount) whole, so
    // that the bidirectional order inside an isolate is kept.
    readonly property var tokens: {
        const out = []
        for (const r of runs) {
            if (r.kind !== EmphasisKind.Plain) { out.push({kind: r.kind, text: r.text, space: false}); continue }
            let word = "", depth = 0, closed = -1
            // Right to left, a stop right after an isolated name is a word of its own: inside the name's item it
            // would be laid out left to right and land between the name and the word before it.
            const push = space => {
                const tail = closed > 0 && LayoutMirroring.enabled ? word.slice(closed) : ""
                if (tail.length > 0 && /^[.,:;!?\u060C\u061B\u061F)\]]+$/.test(tail)) {
                    out.push({kind: EmphasisKind.Plain, text: word.slice(0, closed), space: false})
                    word = tail
                }
                out.push({kind: EmphasisKind.Plain, text: word, space: space})
            }
            for (const ch of r.text) {
                if (ch >= "\u2066" && ch <= "\u2068") depth++
                else if (ch === "\u2069" && depth > 0) depth--
                if (depth === 0 && /\s/.test(ch)) {
                    if (word.length > 0) push(true)
                    else if (out.length > 0) out[out.length - 1].space = true
                    word = ""
                    closed = -1
                } else {
                    word += ch
                    if (ch === "\u2069" && depth === 0) closed = word.length
                }
            }
            if (word.length > 0) push(false)
        }
        return keepOppositeRunsWhole(out, LayoutMirroring.enabled)
    }

    // The Flow places words in the layout's direction; a run of words written the other way (a Latin name in a
    // Kurdish sentence) is one item, so that it keeps its own order. Words without letters (digits, "·") between
    // two such words belong to the run, as the bidirectional rules resolve them.
    function keepOppositeRunsWhole(words, rtl) {
        const rtlLetter = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFC]/
        const ltrLetter = /[A-Za-z\u00C0-\u024F\u0370-\u03FF\u0400-\u04FF]/
        const kindOf = w => {
            if (w.kind !== EmphasisKind.Plain) return "other"
            const r = rtlLetter.test(w.text), l = ltrLetter.test(w.text)
            if (!r && !l) return "weak"
            return (rtl ? l && !r : r && !l) ? "opposite" : "other"
        }
        const out = []
        let run = null, pending = []
        const joined = (a, b) => ({kind: EmphasisKind.Plain, text: a.text + (a.space ? " " : "") + b.text, space: b.space})
        const flush = () => { if (run) out.push(run); for (const w of pending) out.push(w); run = null; pending = [] }
        for (const w of words) {
            const k = kindOf(w)
            if (k === "opposite") {
                if (run) { for (const p of pending) run = joined(run, p); run = joined(run, w); pending = [] }
                else run = w
            } else if (k === "weak" && run) {
                pending.push(w)
            } else {
                flush()
                out.push(w)
            }
        }
        flush()
        return out
    }
    readonly property real lineStep: Math.max(1, Math.round(style.size * style.lineHeight))

    width: parent ? parent.width : 320
    implicitHeight: maxLines > 0 ? Math.min(flow.implicitHeight, maxLines * lineStep) : flow.implicitHeight
    height: implicitHeight
    clip: maxLines > 0
    Accessible.role: Accessible.StaticText
    Accessible.name: spokenText

    FontMetrics { id: metrics; font: WidgetRules.font(sentenceText.style.size, sentenceText.style.weight) }

    // The words in use; a word once made stays (hidden while unused), so a sentence that changes (a reused list
    // row) rebinds its words instead of making them anew.
    readonly property int tokenCount: tokens.length
    property int madeTokens: 0
    onTokenCountChanged: madeTokens = Math.max(madeTokens, tokenCount)
    Component.onCompleted: madeTokens = Math.max(madeTokens, tokenCount)

    Flow {
        id: flow
        width: parent.width
        Repeater {
            model: Math.max(sentenceText.tokenCount, sentenceText.madeTokens)
            delegate: Item {
                id: token
                required property int index
                readonly property bool used: index < sentenceText.tokenCount
                readonly property int kind: used ? sentenceText.tokens[index].kind : EmphasisKind.Plain
                readonly property string word: used ? sentenceText.tokens[index].text : ""
                readonly property bool spaced: used && sentenceText.tokens[index].space
                visible: used
                readonly property bool isBadge: kind === EmphasisKind.Badge
                readonly property real gap: spaced ? metrics.advanceWidth(" ") : 0
                // The badge: 4 px after the name, then the space that follows it in the sentence.
                width: isBadge ? badgeLoader.width + 4 + gap : Math.min(label.implicitWidth, sentenceText.width) + gap
                height: sentenceText.lineStep
                KText {
                    id: label
                    objectName: token.kind === EmphasisKind.Emphasis ? "emphasisValue" : "emphasisRun"
                    visible: !token.isBadge
                    x: token.LayoutMirroring.enabled ? token.gap : 0
                    width: Math.min(implicitWidth, sentenceText.width)
                    style: token.kind === EmphasisKind.Emphasis ? sentenceText.emphasisStyle : sentenceText.style
                    weight: token.kind === EmphasisKind.Emphasis ? sentenceText.emphasisWeight : style.weight
                    color: token.kind === EmphasisKind.Emphasis ? sentenceText.emphasisColor : sentenceText.color
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: token.isBadge ? "" : token.word
                    Accessible.ignored: true
                }
                Loader {
                    id: badgeLoader
                    objectName: "emphasisBadge"
                    active: token.isBadge
                    x: token.LayoutMirroring.enabled ? token.gap : 4
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: sentenceText.badge
                }
            }
        }
    }
}
