import QtQuick
import Kivora.Home
import Kivora.Theme
import Kivora.DebtKernel

// A horizontal slice of the overdue card, so each row of the list draws its own part: the card's rounded top
// on the first slice, its rounded bottom on the last, only the sides between.
Item {
    id: slice
    property bool roundTop: false
    property bool roundBottom: false
    clip: true
    Rectangle {
        y: slice.roundTop ? 0 : -30
        width: slice.width
        height: slice.height + (slice.roundTop ? 0 : 30) + (slice.roundBottom ? 0 : 30)
        radius: 24
        color: Qt.rgba(Theme.kColors.overdueContainer.r, Theme.kColors.overdueContainer.g,
                       Theme.kColors.overdueContainer.b, Theme.isDark ? 0.35 : 0.55)
        border.width: 1
        border.color: Qt.rgba(Theme.kColors.overdue.r, Theme.kColors.overdue.g, Theme.kColors.overdue.b, 0.35)
    }
}
