import QtQuick
import Kivora.Theme

// A heading of the search panel ("Debts", "People").
Text {
    x: 16
    width: parent ? parent.width - 32 : 0
    topPadding: 8
    bottomPadding: 4
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignLeft
    font: Theme.text.labelSmall.boldFont
    color: Theme.colors.onSurfaceVariant
}
