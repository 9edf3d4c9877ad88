pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists

// The body of a paged list as one section of a larger scroll column: the rows with separators between them and
// the footer, or the loading, empty, error or idle view at its natural height (or filling `fillHeight`).
Column {
    id: sliver
    objectName: "pagedSliver"
    property PagedListHandle list: null
    property Component delegate: null
    // The role the delegate gets as its `row` (see PagedRow), or "" for the row's model object.
    property string rowRole: ""
    property Component separator: null
    property Component empty: null
    property Component idle: null
    property int skeletonCount: 6
    property bool showMoreButton: false
    property real fillHeight: 0

    readonly property bool showsRows: list !== null && list.model !== null
                                      && list.model.status === PagedListModel.Ready && list.model.count > 0

    Repeater {
        model: sliver.showsRows ? sliver.list.model : null
        delegate: PagedRow {
            width: sliver.width
            rowComponent: sliver.delegate
            rowRole: sliver.rowRole
            separator: sliver.separator
            count: sliver.list.model.count
        }
    }

    PagedFooter {
        width: sliver.width
        visible: sliver.showsRows
        list: sliver.list
        showMoreButton: sliver.showMoreButton
    }

    PagedStatusView {
        width: sliver.width
        list: sliver.list
        empty: sliver.empty
        idle: sliver.idle
        skeletonCount: sliver.skeletonCount
        fillHeight: sliver.fillHeight
    }
}
