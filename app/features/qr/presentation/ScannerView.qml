import QtQuick
import QtQuick.Shapes
import Kivora.L10n
import Kivora.Qr
import Kivora.Theme
import Kivora.Widgets

// The scanner: the camera view under the frame, its hint, the notice and the torch and photo buttons, or the panel
// of the camera's state; every panel also reads a code from a photo.
Item {
    id: view
    objectName: "scannerView"
    property ScannerViewState model: null
    clip: true
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The panel of the camera's state: badge, title, body, the primary button and "From a photo".
    Rectangle {
        objectName: "scannerPanel"
        visible: view.model !== null && view.model.shows === ScannerViewState.Panel
        anchors.fill: parent
        anchors.margins: 16
        radius: 24
        color: Theme.colors.surface
        Flickable {
            anchors.fill: parent
            contentHeight: panelColumn.height + 48
            clip: true
            Column {
                id: panelColumn
                x: (parent.width - width) / 2
                y: Math.max(24, (view.height - 32 - height) / 2)
                width: Math.min(360, parent.width - 48)
                spacing: 0
                IconBadge {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 84
                    glyph: view.model !== null ? view.model.panelGlyph : ""
                }
                Item { width: 1; height: 24 }
                KText {
                    objectName: "scannerPanelTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    style: Theme.text.titleLarge
                    text: view.model !== null ? view.model.panelTitle : ""
                }
                Item { width: 1; height: body.visible ? 8 : 0 }
                KText {
                    id: body
                    objectName: "scannerPanelBody"
                    visible: text.length > 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    style: Theme.text.bodyMedium
                    color: Theme.colors.onSurfaceVariant
                    text: view.model !== null ? view.model.panelBody : ""
                }
                Item { width: 1; height: 24 }
                AppButton {
                    objectName: "scannerPanelPrimary"
                    visible: label.length > 0
                    width: parent.width
                    label: view.model !== null ? view.model.panelPrimary : ""
                    glyph: Theme.glyph(Icon.Camera)
                    handler: () => view.model.primary()
                }
                Item { width: 1; height: 8 }
                AppButton {
                    objectName: "scanFromPhoto"
                    width: parent.width
                    variant: AppButton.Secondary
                    label: L10n.strings.scanFromPhoto
                    glyph: Theme.glyph(Icon.Image)
                    handler: () => view.model.fromPhoto()
                }
            }
        }
    }

    Item {
        id: cameraView
        objectName: "scannerCamera"
        visible: view.model !== null && view.model.shows === ScannerViewState.Camera
        anchors.fill: parent
        anchors.margins: 16
        clip: true
        readonly property rect frame: ScanGeometry.frame(width, height)

        Rectangle {
            anchors.fill: parent
            radius: 24
            color: "black"
        }
        Loader {
            objectName: "scannerSurfaceLoader"
            anchors.fill: parent
            active: cameraView.visible && view.model !== null
            source: view.model !== null ? view.model.surface : ""
            onLoaded: (item as ScannerSurface).model = view.model
        }
        Shape {
            anchors.fill: parent
            ShapePath {
                fillColor: Qt.rgba(0, 0, 0, 0.55)
                strokeColor: "transparent"
                PathSvg { path: ScanGeometry.dimPath(cameraView.width, cameraView.height) }
            }
            ShapePath {
                fillColor: "transparent"
                strokeColor: "white"
                strokeWidth: 4
                capStyle: ShapePath.RoundCap
                PathSvg { path: ScanGeometry.marksPath(cameraView.width, cameraView.height) }
            }
        }
        KText {
            objectName: "scanFrameHint"
            x: 24
            width: parent.width - 48
            y: cameraView.frame.y - 16 - height
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            style: Theme.text.titleSmall
            color: "white"
            // A right-to-left mark first: the Kurdish and Arabic hints begin with "QR".
            text: (L10n.rightToLeft ? "\u200F" : "") + L10n.strings.scanFrameHint
        }
        Rectangle {
            objectName: "scannerNotice"
            visible: view.model !== null && view.model.notice.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: cameraView.frame.y + cameraView.frame.height + 16
            width: Math.min(parent.width - 48, noticeText.implicitWidth + 32)
            height: noticeText.implicitHeight + 16
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.7)
            KText {
                id: noticeText
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "white"
                text: view.model !== null ? view.model.notice : ""
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            spacing: 16
            GlassButton {
                objectName: "scannerTorch"
                visible: view.model !== null && view.model.torchAvailable
                selected: view.model !== null && view.model.torchOn
                glyph: selected ? Theme.glyph(Icon.Flash) : Theme.glyph(Icon.FlashOff)
                label: selected ? L10n.strings.torchOff : L10n.strings.torchOn
                showLabel: false
                onClicked: view.model.toggleTorch()
            }
            GlassButton {
                objectName: "scannerPhoto"
                glyph: Theme.glyph(Icon.Image)
                label: L10n.strings.scanFromPhoto
                showLabel: true
                onClicked: view.model.fromPhoto()
            }
        }
    }
}
