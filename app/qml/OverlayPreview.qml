import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui

// The overlay host alone over a plain page, laid out in the language's direction as the root app does, for the
// screen fixtures and the screenshots; or over a screen of the fixture's (made with its properties) whose own
// controls open the sheet.
Rectangle {
    id: preview
    property SheetHost host: null
    property string page: ""
    property var pageProperties: ({})
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Loader {
        id: page
        objectName: "overlayPreviewPage"
        anchors.fill: parent
        Component.onCompleted: if (preview.page.length > 0) setSource(preview.page, preview.pageProperties)
    }
    OverlayHost { anchors.fill: parent; host: preview.host; behind: page; mirrored: L10n.rightToLeft }
}
