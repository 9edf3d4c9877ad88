import QtQuick
import Kivora.Ui
import Kivora.Widgets
import Kivora.DebtKernel
import Kivora.Home

// No dashboard yet: the header (compact only), 24 pixels, then the skeleton while loading or the error view.
Flickable {
    id: page
    objectName: "homePlaceholder"
    property HomeScreenState model
    readonly property bool desktop: LayoutMode.isDesktop(Window.width)
    readonly property bool failed: model && model.appearance === HomeScreenState.Failed

    clip: true
    contentHeight: column.height + 32
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        x: page.desktop ? 24 : 16
        y: page.desktop ? 0 : 16
        width: page.width - 2 * x
        spacing: 0

        HomeHeader {
            visible: !page.desktop
            width: parent.width
            model: page.model
        }
        Item { width: 1; height: 24 }
        HomeSkeleton {
            visible: !page.failed
            width: parent.width
        }
        ErrorState {
            objectName: "homeError"
            visible: page.failed
            width: parent.width
            offline: page.model ? page.model.errorOffline : false
            title: page.model ? page.model.errorTitle : ""
            message: page.model ? page.model.errorMessage : ""
            retry: () => page.model.retry()
        }
    }
}
