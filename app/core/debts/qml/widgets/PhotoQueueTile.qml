import QtQuick
import QtQuick.Templates as T
import Kivora.DebtKernel
import Kivora.Images
import Kivora.Theme
import Kivora.Widgets

// One photo of the photo field, cut to fill its 76 px square: an attached photo's thumbnail or an added photo's
// file, its upload status (a veil with the progress ring, a veil with the retry button, or the uploads-later
// badge) and the remove button at the top end corner.
Item {
    id: tileItem
    // One tile of PhotoQueueFieldModel.tiles.
    property photoTileView tile
    property string removeLabel
    property string retryLabel
    property string laterLabel
    signal removeRequested()
    signal retryRequested()

    readonly property string status: tileItem.tile.status
    readonly property real progress: tileItem.tile.progress
    readonly property string key: tileItem.tile.key
    objectName: "photoTile-" + key
    width: 76
    height: 76

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 12
        color: Theme.colors.surfaceContainerHigh
        clip: true

        AttachmentImage {
            anchors.fill: parent
            visible: tileItem.tile.kind === PhotoTileKind.Existing
            attachmentId: tileItem.key
            url: tileItem.tile.url
            thumbnailUrl: tileItem.tile.thumbnailUrl
            thumbnail: true
        }
        Image {
            anchors.fill: parent
            visible: tileItem.tile.kind === PhotoTileKind.Added
            source: tileItem.tile.source
            sourceSize.width: 152
            sourceSize.height: 152
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        Rectangle {
            objectName: "photoVeil"
            anchors.fill: parent
            visible: tileItem.status === "uploading" || tileItem.status === "failed"
            color: Qt.rgba(0, 0, 0, 0.45)
        }
        Spinner {
            objectName: "photoSpinner"
            anchors.centerIn: parent
            width: 28
            height: 28
            color: "white"
            visible: tileItem.status === "uploading" && tileItem.progress <= 0
        }
        PhotoProgressRing {
            objectName: "photoProgress"
            anchors.centerIn: parent
            width: 28
            height: 28
            visible: tileItem.status === "uploading" && tileItem.progress > 0
            progress: tileItem.progress
        }
        T.AbstractButton {
            objectName: "photoRetry"
            anchors.fill: parent
            visible: tileItem.status === "failed"
            Accessible.role: Accessible.Button
            Accessible.name: tileItem.retryLabel
            Accessible.onPressAction: tileItem.retryRequested()
            onClicked: tileItem.retryRequested()
            contentItem: KIcon {
                size: 28
                color: "white"
                text: Theme.glyph(Icon.Refresh)
            }
            background: null
        }
    }

    Rectangle {
        objectName: "photoLater"
        visible: tileItem.status === "local"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        width: 22
        height: 22
        radius: 11
        color: Theme.colors.inverseSurface
        Accessible.role: Accessible.StaticText
        Accessible.name: tileItem.laterLabel
        KIcon {
            anchors.centerIn: parent
            size: 14
            color: Theme.colors.onInverseSurface
            text: Theme.glyph(Icon.CloudOutline)
        }
    }

    T.AbstractButton {
        objectName: "photoRemove"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: -6
        width: 24
        height: 24
        Accessible.role: Accessible.Button
        Accessible.name: tileItem.removeLabel
        Accessible.onPressAction: tileItem.removeRequested()
        onClicked: tileItem.removeRequested()
        contentItem: KIcon {
            size: 16
            color: Theme.colors.onInverseSurface
            text: Theme.glyph(Icon.Close)
        }
        background: Rectangle {
            radius: 12
            color: Theme.colors.inverseSurface
            border.width: 2
            border.color: Theme.colors.surface
        }
    }
}
