import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A currency's name over its block: large label, bold, muted, slightly indented at the start.
KText {
    leftPadding: 4
    rightPadding: 4
    topPadding: 4
    bottomPadding: 4
    style: Theme.text.labelLarge
    weight: Font.Bold
    color: Theme.colors.onSurfaceVariant
    textFormat: Text.PlainText
}
