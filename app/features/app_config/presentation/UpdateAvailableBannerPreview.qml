import QtQuick
import Kivora.AppConfig
import Kivora.Theme

// The banner where the home screen puts it (top of the content, on the surface), for previews and tests.
Rectangle {
    id: preview
    required property UpdateAvailableBannerModel model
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
