pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// The history tab's end, below its events (the page's list makes them under the filter row, in the server's
// order under their Baghdad day headings): the footer, the four skeletons, the error view or "Nothing here.".
Column {
    id: view
    objectName: "historyView"
    // Given by the page's end once it makes this.
    property HistoryViewModel model: null
    readonly property PagedListHandle list: model !== null ? model.list : null
    readonly property bool showsRows: list !== null && list.model.status === PagedListModel.Ready && list.model.count > 0

    PagedFooter {
        width: view.width
        visible: view.showsRows
        list: view.list
        showMoreButton: false
    }
    PagedStatusView {
        width: view.width
        list: view.list
        skeletonCount: 4
    }
    KText {
        objectName: "historyEmpty"
        visible: view.list !== null && view.list.model.status === PagedListModel.Ready && view.list.model.count === 0
        width: view.width
        topPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.colors.onSurfaceVariant
        text: view.model !== null ? view.model.emptyText : ""
    }
}
