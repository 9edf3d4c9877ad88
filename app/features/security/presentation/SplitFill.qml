import QtQuick

// A scroll view over two blocks: the space left over goes two thirds above `upper` and one third between it and
// `lower`, which ends at the bottom; when they do not fit, the view scrolls.
Flickable {
    id: view
    default property alias upper: upperColumn.data
    property alias lower: lowerColumn.data
    readonly property real free: Math.max(0, view.height - upperColumn.height - lowerColumn.height)
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: upperColumn.height + lowerColumn.height + free

    Column {
        id: upperColumn
        width: view.width
        y: view.free * 2 / 3
    }
    Column {
        id: lowerColumn
        width: view.width
        y: upperColumn.y + upperColumn.height + view.free / 3
    }
}
