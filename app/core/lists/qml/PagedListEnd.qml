import QtQuick
import Kivora.Lists

// What a list page shows below its rows: the footer after rows, or the loading, empty, error or idle view
// filling the rest of the page, then the end space. Made by the page's list view, which binds its properties.
Column {
    id: end
    objectName: "pagedListEnd"
    property PagedListHandle list: null
    property bool showsRows: false
    property Component empty: null
    property Component idle: null
    // The height left for the views that fill, and the space below the last content beside the 32.
    property real fillHeight: 0
    property real bottomObstruction: 0

    PagedFooter {
        width: end.width
        visible: end.showsRows
        list: end.list
        showMoreButton: false
    }
    PagedStatusView {
        width: end.width
        list: end.list
        empty: end.empty
        idle: end.idle
        skeletonCount: 6
        fillHeight: end.fillHeight
    }
    Item {
        width: end.width
        height: 32 + end.bottomObstruction
    }
}
