import QtQuick
import Kivora.Images
import Kivora.Theme
import Kivora.Widgets

// An attachment's picture, its thumbnail or its full image by the flag (no fallback to the other), kept by
// attachment and size; the placeholder until it is ready, and the old picture while a new address loads. An
// expired address or a failed load is reported once per address through `expired`.
Item {
    id: root
    property string attachmentId
    property string url
    property string thumbnailUrl
    property bool thumbnail: true
    // ISO instant; empty: never expires.
    property string urlsExpireAt
    property int fillMode: Image.PreserveAspectCrop
    // Above 0: the picture comes cut to a square with corners of this radius (tiles; the loader rounds them).
    property real cornerRadius: 0
    // A cut picture is asked for at its shown side: decoded small, kept small, drawn unscaled.
    readonly property real side: Math.ceil(Math.min(root.width, root.height))
    readonly property size pictureSize: root.cornerRadius > 0 ? Qt.size(root.side, root.side) : Qt.size(-1, -1)
    readonly property string shownSource: {
        const prefix = "image://netimage/"
        if (root.cornerRadius <= 0 || !state.source.startsWith(prefix)) return state.source
        const side = root.side
        if (side <= 0) return ""  // not laid out yet: one load once sized
        const corner = Math.max(1, Math.min(500, Math.round(1000 * root.cornerRadius / side)))
        return prefix + "corner/" + corner + "/" + state.source.slice(prefix.length)
    }
    signal expired()
    // A cut picture has the item's size already.
    clip: root.cornerRadius <= 0
    // Another attachment (a reused tile): its placeholder until its own picture is ready, never the last one's.
    onAttachmentIdChanged: if (root.previous !== null) root.previous.source = ""
    // A reused tile's properties follow one by one, each making a source of its own: the picture is asked for
    // once they all have, not for every mix of the old and the new.
    onShownSourceChanged: Qt.callLater(root.showSource)
    Component.onCompleted: root.showSource()
    function showSource(): void {
        const next = root.shownSource
        if (String(image.source) === next) return
        // A new address of the picture shown: it stays until the new one is ready. The item that holds it is
        // made only then (a tile of a scrolling grid only ever changes attachment).
        if (image.status === Image.Ready && next !== "" && root.shownAttachment === root.attachmentId) {
            if (root.previous === null) root.previous = previousPicture.createObject(root) as Image
            if (root.previous !== null) root.previous.source = image.source
        }
        root.shownAttachment = root.attachmentId
        image.source = next
    }
    // Whose picture `image` shows or loads.
    property string shownAttachment
    property Image previous: null

    AttachmentImageState {
        id: state
        view: root
        attachmentId: root.attachmentId
        url: root.url
        thumbnailUrl: root.thumbnailUrl
        thumbnail: root.thumbnail
        urlsExpireAt: root.urlsExpireAt
        onExpired: root.expired()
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
            text: String.fromCodePoint(Icon.ImageOutline)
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
