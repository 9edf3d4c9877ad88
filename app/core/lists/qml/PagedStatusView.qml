pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme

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
    readonly property bool filling: fillHeight > 0 && !loading

    visible: loading || failed || isEmpty || isIdle
    implicitHeight: !visible ? 0 : Math.max(content.implicitHeight, filling ? fillHeight : 0)

    Column {
        id: content
        width: view.width
        y: view.filling ? Math.max(0, (view.height - implicitHeight) / 2) : 0

        // Stand-in until the kit's shimmer over skeleton rows lands: rows of the same height, left blank.
        Column {
            objectName: "pagedSkeletons"
            visible: view.loading
            Repeater {
                model: view.loading ? view.skeletonCount : 0
                delegate: Item {
                    objectName: "pagedSkeleton"
                    width: view.width
                    height: 72
                }
            }
        }

        // Stand-in until the kit's error view lands: the failure's title and its retry.
        Column {
            objectName: "pagedError"
            visible: view.failed
            width: view.width
            spacing: 12
            topPadding: 24
            bottomPadding: 24
            Label {
                width: view.width - 48
                x: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: view.list && view.list.errorOffline ? L10n.strings.errorOfflineTitle : L10n.strings.errorLoadTitle
                color: Theme.colors.onSurface
            }
            Button {
                objectName: "pagedErrorRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.strings.actionRetry
                enabled: view.list !== null && !view.list.retrying
                Accessible.name: text
                onClicked: view.list.retry()
            }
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
