pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists
import Kivora.DebtDetail
import Kivora.Widgets

// The top of the debt's photos tab in the page's list: the "Where" filter and 12 below it. The tiles are the
// list's rows (`rows`, as many columns as tiles of at most 128 fit, 8 apart); PhotosEnd shows the tab's end.
Column {
    id: view
    objectName: "photosView"
    property string debtId
    property string otherName
    readonly property PhotosViewModel photos: photosModel
    readonly property PagedListHandle list: photosModel.list
    readonly property PhotoRowsModel rows: photosModel.rows
    readonly property int columns: Math.max(1, Math.ceil((width + 8) / (128 + 8)))

    PhotosViewModel {
        id: photosModel
        debtId: view.debtId
        otherName: view.otherName
    }
    Binding {
        target: photosModel.rows
        property: "columns"
        value: view.columns
    }

    FilterBar {
        width: view.width
        model: photosModel.filterBar
    }
    Item { width: 1; height: 12 }
}
