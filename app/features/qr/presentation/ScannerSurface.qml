import QtQuick
import QtMultimedia
import Kivora.Qr

// The live camera preview covering its box; made only while the camera view shows, so Qt Multimedia loads with it.
VideoOutput {
    id: surface
    objectName: "scannerSurface"
    property ScannerViewState model: null
    fillMode: VideoOutput.PreserveAspectCrop
    Component.onCompleted: if (model !== null) model.surfaceReady(surface.videoSink)
}
