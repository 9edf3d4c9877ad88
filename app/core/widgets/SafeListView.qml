import QtQuick
import Kivora.Widgets

// A list that can always be dragged, also when its rows fit (so a pull-to-refresh around it works on short
// lists), padded 16 at the sides, `topPadding` at the top and the bottom obstruction plus 32 at the bottom. Rows take
// `rowWidth`.
ListView {
    id: list
    objectName: "safeListView"
    property real topPadding: 16
    readonly property real rowWidth: width - leftMargin - rightMargin
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.DragAndOvershootBounds
    topMargin: topPadding
    bottomMargin: SafeInsets.scrollEndPadding
    leftMargin: 16
    rightMargin: 16
}
