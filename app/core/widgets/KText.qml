import QtQuick
import Kivora.Theme
import Kivora.Widgets

// The kit's one text: always plain text (names and server texts are never read as markup), a style of the type
// scale, and one line-height rule: the style's multiple of the font size, rounded to whole pixels. Start-aligned,
// so it follows the layout's mirroring. `size` and `weight` change the style's own where a component asks for it.
Text {
    property textStyle style: Theme.text.bodyMedium
    property real size: style.size
    property int weight: style.weight
    property real lineHeightFactor: style.lineHeight
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignLeft
    font: WidgetRules.font(size, weight)
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.max(1, Math.round(size * lineHeightFactor))
    color: style.color
}
