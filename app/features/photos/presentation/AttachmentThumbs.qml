pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Images
import Kivora.Photos
import Kivora.Widgets

// A wrapping row of square thumbnails, 8 apart, 12 px corners; each a button ("Photo n") opening the viewer on
// the whole strip at its index. Takes no space when empty.
Flow {
    id: strip
    objectName: "attachmentThumbs"
    property attachmentList attachments
    property int size: 48
    signal expired()
    spacing: 8
    visible: attachments.count > 0
    height: visible ? implicitHeight : 0

    Repeater {
        model: strip.attachments.count
        delegate: Tappable {
            id: thumb
            required property int index
            readonly property attachmentRow row: strip.attachments.at(index)
            objectName: "attachmentThumb-" + index
            width: strip.size
            height: strip.size
            radius: 12
            text: L10n.strings.photoNumber(index + 1)
            onClicked: PhotoViewer.open(strip.attachments, thumb.index, () => strip.expired())
            contentItem: null
            background: Item {
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: "transparent"
                    clip: true
                    AttachmentImage {
                        anchors.fill: parent
                        attachmentId: thumb.row.id
                        url: thumb.row.url
                        thumbnailUrl: thumb.row.thumbnailUrl
                        urlsExpireAt: thumb.row.urlsExpireAt
                        thumbnail: true
                        cornerRadius: 12
                        onExpired: strip.expired()
                    }
                }
            }
        }
    }
}
