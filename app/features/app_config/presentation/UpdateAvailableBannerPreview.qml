import QtQuick
import Kivora.Theme

// The banner where the home screen puts it (top of the content, on the surface), for previews and tests.
Rectangle {
    id: preview
    // A view model, or the fixtures' plain property map of the same names.
    required property var model
    color: Theme.colors.surface
    UpdateAvailableBanner {
        objectName: "previewBanner"
        model: preview.model
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
    }
}
