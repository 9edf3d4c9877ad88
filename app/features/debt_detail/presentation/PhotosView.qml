pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Lists
import Kivora.DebtDetail
import Kivora.Photos
import Kivora.Theme
import Kivora.Widgets

// The debt's photos tab: the "Where" filter, 12 below it the tiles (at most 128 wide, 8 apart, 12 px corners),
// "No photos yet.", the error view or six shimmering squares. A tap opens the viewer on every photo loaded so far.
Column {
    id: view
    objectName: "photosView"
    property string debtId
    property string otherName
    readonly property PagedListHandle list: photos.list
    readonly property int status: list !== null ? list.model.status : PagedListModel.Loading
    readonly property bool showsTiles: status === PagedListModel.Ready && list.model.count > 0
    readonly property int columns: Math.max(1, Math.ceil((width + 8) / (128 + 8)))
    readonly property real tileSide: Math.floor((width - (columns - 1) * 8) / columns)

    PhotosViewModel {
        id: photos
        debtId: view.debtId
        otherName: view.otherName
    }

    FilterBar {
        width: view.width
        model: photos.filterBar
    }
    Item { width: 1; height: 12 }

    Flow {
        objectName: "photosGrid"
        visible: view.showsTiles
        width: view.width
        spacing: 8
        Repeater {
            model: view.showsTiles ? view.list.model : null
            delegate: Tappable {
                id: tile
                required property int index
                required property string photoId
                required property string url
                required property string thumbnailUrl
                required property string urlsExpireAt
                objectName: "photoTile-" + photoId
                width: view.tileSide
                height: view.tileSide
                radius: 12
                text: L10n.strings.photoNumber(index + 1)
                onClicked: PhotoViewer.open(photos.loaded(), tile.index, () => photos.refresh())
                contentItem: null
                background: Rectangle {
                    radius: 12
                    color: "transparent"
                    clip: true
                    AttachmentImage {
                        anchors.fill: parent
                        attachmentId: tile.photoId
                        url: tile.url
                        thumbnailUrl: tile.thumbnailUrl
                        urlsExpireAt: tile.urlsExpireAt
                        thumbnail: true
                        cornerRadius: 12
                        onExpired: photos.refresh()
                    }
                }
            }
        }
    }
    PagedFooter {
        width: view.width
        visible: view.showsTiles
        list: view.list
        showMoreButton: false
    }
    // The error view with its retry.
    PagedStatusView {
        width: view.width
        list: view.list
        skeletonCount: 0
    }
    // An inline item, not the status view's empty component: a bound file's component cannot be made there.
    KText {
        objectName: "photosEmpty"
        visible: view.status === PagedListModel.Ready && view.list.model.count === 0
        width: view.width
        topPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: Theme.colors.onSurfaceVariant
        text: photos.emptyText
    }
    Shimmer {
        objectName: "photosSkeleton"
        visible: view.status === PagedListModel.Loading
        Flow {
            width: view.width
            spacing: 8
            Repeater {
                model: 6
                delegate: SkeletonBox { width: 108; height: 108; radius: 12 }
            }
        }
    }
}
