import QtQuick
import Kivora.Theme
import Kivora.Widgets

// The bar at the foot of a screen with its actions: the card colour with a 1 px top border, the child centred
// at a width of at most 520 with 16 at the sides and 12 above and below.
Rectangle {
    id: bar
    objectName: "bottomActionBar"
    default property alias content: holder.data
    // The overlay host puts toasts above the bar, so they never hide what it holds.
    readonly property bool keepsToastsAbove: true
    color: Theme.kColors.card
    implicitWidth: holder.childrenRect.width + 32
    implicitHeight: 1 + 12 + holder.height + 12

    Rectangle {
        objectName: "bottomActionBarBorder"
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.kColors.cardBorder
    }

    // The child takes this width (width: parent.width) and its own height.
    Item {
        id: holder
        objectName: "bottomActionBarBody"
        y: 1 + 12
        width: Math.min(bar.width - 32, 520)
        height: childrenRect.height
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
