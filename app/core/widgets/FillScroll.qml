import QtQuick
import QtQuick.Layouts
import Kivora.Widgets

// A scroll view over one column at least as wide and as tall as the viewport: the column's flexible spaces
// (Layout.fillHeight) spread the content over the viewport when it fits, and the column scrolls when it does not.
Flickable {
    id: scroll
    objectName: "fillScroll"
    default property alias content: column.data
    property alias spacing: column.spacing
    clip: true
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    contentWidth: width
    contentHeight: column.height

    ColumnLayout {
        id: column
        objectName: "fillScrollColumn"
        width: scroll.width
        height: Math.max(scroll.height, implicitHeight)
        spacing: 0
    }
}
