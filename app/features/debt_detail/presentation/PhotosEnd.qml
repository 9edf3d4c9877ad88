pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Widgets

// The photos tab's end, below its rows of tiles: the footer's spinner or "Try again", or the error view,
// "No photos yet." or six shimmering squares.
Column {
    id: end
    objectName: "photosEnd"
    // Given by the page's end once it makes this.
    property PhotosViewModel photos: null
    readonly property PagedListHandle list: photos !== null ? photos.list : null
    readonly property int status: list !== null ? list.model.status : PagedListModel.Loading

    PagedFooter {
        width: end.width
        visible: end.status === PagedListModel.Ready && end.list.model.count > 0
        list: end.list
        showMoreButton: false
    }
    // The error view with its retry.
    PagedStatusView {
        width: end.width
        list: end.list
        skeletonCount: 0
    }
    // An inline item, not the status view's empty component: a bound file's component cannot be made there.
    KText {
        objectName: "photosEmpty"
        visible: end.status === PagedListModel.Ready && end.list.model.count === 0
        width: end.width
        topPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.colors.onSurfaceVariant
        text: end.photos !== null ? end.photos.emptyText : ""
    }
    Shimmer {
        objectName: "photosSkeleton"
        visible: end.status === PagedListModel.Loading
        Flow {
            width: end.width
            spacing: 8
            Repeater {
                model: 6
                delegate: SkeletonBox { width: 108; height: 108; radius: 12 }
            }
        }
    }
}
