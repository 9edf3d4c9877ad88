import QtQuick
import QtQuick.Controls.Basic
import Kivora.Theme

// The theme's tooltip: inverse surface with radius 12, small body text.
ToolTip {
    id: tip
    delay: 500
    contentItem: Text {
        textFormat: Text.PlainText
        font: Theme.components.tooltip.font
        color: Theme.components.tooltip.foreground
        text: tip.text
    }
    background: Rectangle {
        radius: Theme.components.tooltip.radius
        color: Theme.components.tooltip.background
    }
}
