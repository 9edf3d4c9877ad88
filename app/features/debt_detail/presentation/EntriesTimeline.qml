pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// The entries tab: one card per entry in the server's order, 8 apart, a month heading before the first of each
// month; the footer's spinner or "Try again", or the skeletons, error view or empty line.
Column {
    id: timeline
    objectName: "entriesTimeline"
    required property EntriesTimelineModel model
    readonly property PagedListHandle list: model.list
    readonly property bool showsRows: list !== null && list.model.status === PagedListModel.Ready && list.model.count > 0

    Repeater {
        model: timeline.showsRows ? timeline.list.model : null
        delegate: EntryTile {
            width: timeline.width
            timeline: timeline.model
        }
    }

    PagedFooter {
        width: timeline.width
        visible: timeline.showsRows
        list: timeline.list
        showMoreButton: false
    }

    PagedStatusView {
        width: timeline.width
        list: timeline.list
        skeletonCount: 3
    }
    KText {
        objectName: "entriesEmpty"
        visible: timeline.list !== null && timeline.list.model.status === PagedListModel.Ready && timeline.list.model.count === 0
        width: timeline.width
        topPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.colors.onSurfaceVariant
        text: timeline.model.emptyText
    }
}
