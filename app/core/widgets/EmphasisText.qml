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
    // Words with the space after them; the emphasis, the badge and isolated spans (a name, an amount) whole, and a
    // run of words written against the layout's direction whole (WidgetRules.emphasisWords): made in C++, as a list
    // row's sentence changes each time the row is reused.
    readonly property var tokens: WidgetRules.emphasisWords(text, value, badge !== null ? badgeName : "",
                                                            LayoutMirroring.enabled)
    readonly property real lineStep: Math.max(1, Math.round(style.size * style.lineHeight))

    width: parent ? parent.width : 320
    implicitHeight: maxLines > 0 ? Math.min(flow.implicitHeight, maxLines * lineStep) : flow.implicitHeight
    height: implicitHeight
    clip: maxLines > 0
    Accessible.role: Accessible.StaticText
    Accessible.name: spokenText

    FontMetrics { id: metrics; font: WidgetRules.font(sentenceText.style.size, sentenceText.style.weight) }
    // Read through the font, so that it follows a style set after the metrics were made.
    readonly property real spaceWidth: metrics.font.pixelSize > 0 ? metrics.advanceWidth(" ") : 0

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
                readonly property real gap: spaced ? sentenceText.spaceWidth : 0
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
