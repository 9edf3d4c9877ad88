import QtQuick
import QtQuick.Controls.Basic
import Kivora.Theme

// The theme's tooltip: inverse surface with radius 12, small body text.
ToolTip {
    id: tip
    delay: 500
    contentItem: Text {
        textFormat: Text.PlainText
        font: Theme.text.bodySmall.font
        color: Theme.colors.onInverseSurface
        text: tip.text
    }
    background: Rectangle {
        radius: 12
        color: Theme.colors.inverseSurface
    }
}
