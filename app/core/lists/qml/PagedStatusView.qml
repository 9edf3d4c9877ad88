pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Lists
import Kivora.Widgets

// The body of a list that shows no rows: placeholders while loading, the empty view, the error view with its
// retry, or the idle view (nothing without one).
Item {
    id: view
    objectName: "pagedStatusView"
    property PagedListHandle list: null
    property Component empty: null
    property Component idle: null
    property int skeletonCount: 6
    // The height to fill (0: natural height).
    property real fillHeight: 0

    readonly property int status: list && list.model ? list.model.status : PagedListModel.Loading
    readonly property bool loading: status === PagedListModel.Loading
    readonly property bool failed: status === PagedListModel.Error
    readonly property bool isEmpty: status === PagedListModel.Ready && list.model.count === 0
    readonly property bool isIdle: status === PagedListModel.Idle && idle !== null
    // Read again when the failure or the language changes.
    readonly property var errorTexts: list && failed && L10n.revision >= 0 && list.errorCode.length >= 0
                                      ? list.errorTexts(view) : ({})
    readonly property bool filling: fillHeight > 0 && !loading

    visible: loading || failed || isEmpty || isIdle
    implicitHeight: !visible ? 0 : Math.max(content.implicitHeight, filling ? fillHeight : 0)

    Column {
        id: content
        width: view.width
        y: view.filling ? Math.max(0, (view.height - implicitHeight) / 2) : 0

        Shimmer {
            objectName: "pagedSkeletons"
            visible: view.loading
            Column {
                Repeater {
                    model: view.loading ? view.skeletonCount : 0
                    delegate: SkeletonListTile {
                        objectName: "pagedSkeleton"
                        width: view.width
                    }
                }
            }
        }

        // The outer list scrolls (and is pulled to refresh): the error view gets no scrolling of its own.
        ErrorState {
            objectName: "pagedError"
            visible: view.failed
            interactive: false
            width: view.width
            height: visible ? Math.max(implicitHeight, view.filling ? view.fillHeight : 0) : 0
            offline: view.list !== null && view.list.errorOffline
            title: view.errorTexts.title !== undefined ? view.errorTexts.title : ""
            message: view.errorTexts.message !== undefined ? view.errorTexts.message : ""
            actionBusy: view.list !== null && view.list.retrying
            retry: () => { if (view.list) view.list.retry() }
        }

        Loader {
            objectName: "pagedEmpty"
            width: view.width
            active: view.isEmpty
            sourceComponent: view.empty
        }

        Loader {
            objectName: "pagedIdle"
            width: view.width
            active: view.isIdle
            sourceComponent: view.idle
        }
    }
}
