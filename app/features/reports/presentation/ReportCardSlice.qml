import QtQuick
import Kivora.Theme

// A row's slice of its card: the theme's card, rounded at the top on the card's first row and at the bottom on
// its last, so that the rows of one card read as one.
Item {
    id: slice
    property bool first: false
    property bool last: false
    readonly property real radius: Theme.components.card.radius
    clip: true

    Rectangle {
        y: slice.first ? 0 : -slice.radius - 1
        width: slice.width
        height: slice.height + (slice.first ? 0 : slice.radius + 1) + (slice.last ? 0 : slice.radius + 1)
        radius: slice.radius
        color: Theme.components.card.color
        border.width: Theme.components.card.borderWidth
        border.color: Theme.components.card.borderColor
    }
}
