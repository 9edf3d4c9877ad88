pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// The entries tab's end, below its cards (the page's list makes them, one per entry in the server's order, each
// with its month heading): the footer's spinner or "Try again", or the skeletons, error view or empty line.
Column {
    id: entriesTimeline
    objectName: "entriesTimeline"
    required property EntriesTimelineModel model
    readonly property PagedListHandle list: model.list
    readonly property bool showsRows: list !== null && list.model.status === PagedListModel.Ready && list.model.count > 0

    PagedFooter {
        width: entriesTimeline.width
        visible: entriesTimeline.showsRows
        list: entriesTimeline.list
        showMoreButton: false
    }

    PagedStatusView {
        width: entriesTimeline.width
        list: entriesTimeline.list
        skeletonCount: 3
    }
    KText {
        objectName: "entriesEmpty"
        visible: entriesTimeline.list !== null && entriesTimeline.list.model.status === PagedListModel.Ready && entriesTimeline.list.model.count === 0
        width: entriesTimeline.width
        topPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.colors.onSurfaceVariant
        text: entriesTimeline.model.emptyText
    }
}
