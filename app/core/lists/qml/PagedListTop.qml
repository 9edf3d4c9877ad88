import QtQuick
import Kivora.Lists

// What a list page shows above its rows: the page's header and the refreshing line. Made by the page's list
// view, which binds its properties.
Column {
    id: top
    objectName: "pagedListTop"
    property PagedListHandle list: null
    property Component header: null

    Loader {
        objectName: "pagedListHeader"
        width: top.width
        sourceComponent: top.header
    }
    RefreshingBar {
        width: top.width
        shown: top.list !== null && top.list.model !== null && top.list.model.refreshing
    }
}
