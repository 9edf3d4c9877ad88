pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Kivora.L10n
import Kivora.Images
import Kivora.Photos
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The photo pager over the whole window, black in every theme: the white close button and "n of total" on top,
// one page per photo (full image, contain, zoom 1 to 5 by pinch, Ctrl+wheel or + - 0, dragged when zoomed),
// the caption below. Left and Right turn the pages (mirrored right to left); Escape and back close it.
SheetPage {
    id: screen
    objectName: "photoViewerScreen"
    dialogTitle: state.title
    property attachmentList attachments
    property int startIndex: 0
    property PhotoExpiryReporter reporter: null
    implicitHeight: parent ? parent.height : 640

    PhotoViewerScreenState {
        id: state
        attachments: screen.attachments
        index: screen.startIndex
    }

    function zoomBy(factor) {
        const page = pages.currentItem
        if (page) page.zoom = Math.max(1, Math.min(5, factor === 0 ? 1 : page.zoom * factor))
    }

    Rectangle { anchors.fill: parent; color: "black" }

    Item {
        id: topBar
        width: parent.width
        height: 64
        LayoutMirroring.enabled: L10n.rightToLeft
        LayoutMirroring.childrenInherit: true

        T.AbstractButton {
            id: closeButton
            objectName: "photoViewerClose"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 48
            implicitHeight: 48
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: state.closeLabel
            Accessible.onPressAction: screen.dismiss()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: screen.dismiss()
            ToolTip.visible: hovered
            ToolTip.text: state.closeLabel
            contentItem: KIcon {
                size: 24
                color: "white"
                text: Theme.glyph(Icon.Close)
            }
            background: Rectangle {
                radius: width / 2
                color: closeButton.down ? Qt.rgba(1, 1, 1, 0.2) : closeButton.hovered ? Qt.rgba(1, 1, 1, 0.1) : "transparent"
                border.width: closeButton.visualFocus ? 2 : 0
                border.color: "white"
            }
        }
        KText {
            objectName: "photoViewerTitle"
            anchors.left: closeButton.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.titleLarge
            color: "white"
            elide: Text.ElideRight
            text: state.title
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    ListView {
        id: pages
        objectName: "photoViewerPages"
        anchors.top: topBar.bottom
        anchors.bottom: caption.top
        width: parent.width
        clip: true
        focus: true
        orientation: ListView.Horizontal
        layoutDirection: L10n.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        interactive: currentItem === null || currentItem.zoom === 1
        // The model resets the index: the start page is taken once the pages exist.
        property bool ready: false
        model: screen.attachments.count
        Component.onCompleted: {
            currentIndex = screen.startIndex
            positionViewAtIndex(screen.startIndex, ListView.Beginning)
            ready = true
        }
        onCurrentIndexChanged: if (ready) state.index = currentIndex
        keyNavigationEnabled: false
        Keys.onLeftPressed: L10n.rightToLeft ? incrementCurrentIndex() : decrementCurrentIndex()
        Keys.onRightPressed: L10n.rightToLeft ? decrementCurrentIndex() : incrementCurrentIndex()
        Keys.onPressed: event => {
            if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) { screen.zoomBy(1.5); event.accepted = true }
            else if (event.key === Qt.Key_Minus) { screen.zoomBy(1 / 1.5); event.accepted = true }
            else if (event.key === Qt.Key_0) { screen.zoomBy(0); event.accepted = true }
        }

        delegate: Item {
            id: page
            required property int index
            readonly property attachmentRow row: screen.attachments.at(index)
            property real zoom: 1
            objectName: "photoPage-" + index
            width: pages.width
            height: pages.height
            clip: true
            onZoomChanged: if (zoom === 1) { picture.x = 0; picture.y = 0 }

            AttachmentImage {
                id: picture
                width: page.width
                height: page.height
                scale: page.zoom
                attachmentId: page.row.id
                url: page.row.url
                thumbnailUrl: page.row.thumbnailUrl
                urlsExpireAt: page.row.urlsExpireAt
                thumbnail: false
                fillMode: Image.PreserveAspectFit
                onExpired: if (screen.reporter) screen.reporter.report()
            }
            PinchHandler {
                target: null
                property real startZoom: 1
                onActiveChanged: if (active) startZoom = page.zoom
                onActiveScaleChanged: page.zoom = Math.max(1, Math.min(5, startZoom * activeScale))
            }
            WheelHandler {
                acceptedModifiers: Qt.ControlModifier
                target: null
                onWheel: event => page.zoom = Math.max(1, Math.min(5, page.zoom * (event.angleDelta.y > 0 ? 1.25 : 0.8)))
            }
            DragHandler {
                target: picture
                enabled: page.zoom > 1
            }
        }
    }

    Row {
        id: caption
        objectName: "photoViewerCaption"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        height: 40
        spacing: 8
        LayoutMirroring.enabled: L10n.rightToLeft
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 16
            color: "white"
            text: Theme.glyph(Icon.Image)
        }
        KText {
            objectName: "photoViewerCaptionText"
            anchors.verticalCenter: parent.verticalCenter
            visible: text.length > 0
            color: "white"
            style: Theme.text.bodyMedium
            text: state.caption
        }
    }
}
