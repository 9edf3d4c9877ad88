import QtQuick
import Kivora.Images
import Kivora.Theme
import Kivora.Widgets

// An attachment's picture, its thumbnail or its full image by the flag (no fallback to the other), kept by
// attachment and size; the placeholder until it is ready, and the old picture while a new address loads. An
// expired address or a failed load is reported once per address through `expired`.
Item {
    id: root
    // The state's own properties: a tile's reused picture writes its inputs straight to C++, and QML keeps no
    // strings of them (a grid's tiles change them dozens of times a frame, each kept string garbage to collect).
    property alias attachmentId: state.attachmentId
    property alias url: state.url
    property alias thumbnailUrl: state.thumbnailUrl
    property alias thumbnail: state.thumbnail
    // ISO instant; empty: never expires.
    property alias urlsExpireAt: state.urlsExpireAt
    // The four above in one write.
    property alias attachment: state.attachment
    property int fillMode: Image.PreserveAspectCrop
    // Above 0: the picture comes cut to a square with corners of this radius (tiles; the loader rounds them).
    property real cornerRadius: 0
    // A cut picture is asked for at its shown side: decoded small, kept small, drawn unscaled.
    readonly property real side: Math.ceil(Math.min(root.width, root.height))
    readonly property size pictureSize: root.cornerRadius > 0 ? Qt.size(root.side, root.side) : Qt.size(-1, -1)
    // The source, cut to the rounded square for a corner radius; empty until the side is known.
    readonly property alias shownSource: state.shownSource
    signal expired()
    // A cut picture has the item's size already.
    clip: root.cornerRadius <= 0
    // Another attachment (a reused tile): its placeholder until its own picture is ready, never the last one's.
    onAttachmentIdChanged: if (root.previous !== null) root.previous.source = ""
    // The state gives `image` its source once a reused tile's properties have all followed.
    Component.onCompleted: state.show()
    property Image previous: null

    AttachmentImageState {
        id: state
        view: root
        cornerRadius: root.cornerRadius
        side: root.side
        image: image
        onExpired: root.expired()
        // The same photo at a new address: the old picture stays until the new one is ready, in an item made
        // only then.
        onKeepShown: source => {
            if (root.previous === null) root.previous = previousPicture.createObject(root) as Image
            if (root.previous !== null) root.previous.source = source
        }
    }

    Rectangle {
        objectName: "attachmentPlaceholder"
        anchors.fill: parent
        radius: root.cornerRadius
        visible: image.status !== Image.Ready && (root.previous === null || root.previous.status !== Image.Ready)
        color: Theme.colors.surfaceContainerHigh.a > 0 ? Theme.colors.surfaceContainerHigh : Theme.colors.surface
        KIcon {
            anchors.centerIn: parent
            size: root.thumbnail ? 22 : 40
            color: Theme.colors.onSurfaceVariant
            text: Theme.glyph(Icon.ImageOutline)
        }
    }
    // The picture shown before the address changed, until the new one is ready.
    Component {
        id: previousPicture
        Image {
            anchors.fill: parent
            visible: image.status !== Image.Ready
            fillMode: root.fillMode
            sourceSize: root.pictureSize
            asynchronous: true
        }
    }
    Image {
        id: image
        objectName: "attachmentPicture"
        anchors.fill: parent
        sourceSize: root.pictureSize
        fillMode: root.fillMode
        asynchronous: true
        cache: true
        onStatusChanged: {
            if (status === Image.Ready || status === Image.Error) {
                if (root.previous !== null) root.previous.source = ""
            }
            if (status === Image.Error) state.loadFailed()
        }
    }
}
