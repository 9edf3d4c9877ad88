pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Images
import Kivora.L10n
import Kivora.Photos
import Kivora.Theme
import Kivora.Widgets

// The photos a request would add or remove: 88 px tiles with a plus or minus badge at the reading start; a tap
// opens the viewer over them at that photo.
Column {
    id: diff
    objectName: "photoDiff"
    property string title: ""
    property bool removing: false
    property attachmentList photos
    signal expired()
    width: parent ? parent.width : 320
    spacing: 8

    KText {
        width: diff.width
        text: diff.title
        style: Theme.text.titleSmall
    }
    Flow {
        width: diff.width
        spacing: 8
        Repeater {
            model: diff.photos.count
            delegate: Tappable {
                id: tile
                required property int index
                objectName: "photoDiffTile_" + index
                width: 88
                height: 88
                radius: 12
                text: L10n.strings.photoNumber(index + 1)
                onClicked: PhotoViewer.open(diff.photos, tile.index, () => diff.expired())
                contentItem: null
                background: Rectangle {
                    radius: 12
                    color: "transparent"
                    clip: true
                    AttachmentImage {
                        readonly property attachmentRow row: diff.photos.at(tile.index)
                        anchors.fill: parent
                        attachmentId: row.id
                        url: row.url
                        thumbnailUrl: row.thumbnailUrl
                        urlsExpireAt: row.urlsExpireAt
                        thumbnail: true
                        onExpired: diff.expired()
                    }
                    Rectangle {
                        x: tile.LayoutMirroring.enabled ? parent.width - width - 4 : 4
                        y: 4
                        width: 22
                        height: 22
                        radius: 11
                        color: diff.removing ? Theme.colors.error : Theme.kColors.positive
                        KIcon {
                            anchors.centerIn: parent
                            size: 16
                            color: "white"
                            text: diff.removing ? Theme.glyph(Icon.Minus) : Theme.glyph(Icon.Plus)
                        }
                    }
                }
            }
        }
    }
}
