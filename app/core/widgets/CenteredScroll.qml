import QtQuick
import Kivora.Widgets

// A vertical scroll view whose column is at least as tall as the viewport and centres its children: content that
// fits sits in the middle, taller content scrolls. 16 at the sides; the bottom obstruction comes in addition to
// the viewport's height. Children bind their width to the column (width: parent.width) or centre in it.
Flickable {
    id: scroll
    objectName: "centeredScroll"
    default property alias content: column.data
    property alias spacing: column.spacing
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: frame.height + SafeInsets.bottomObstruction
    // The column's own height, for a view placed at its natural height.
    implicitHeight: column.implicitHeight

    Item {
        id: frame
        x: 16
        width: scroll.width - 32
        height: Math.max(scroll.height, column.implicitHeight)
        Column {
            id: column
            objectName: "centeredScrollColumn"
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
