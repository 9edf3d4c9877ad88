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

        // The header and the error view are made only where they show.
        Loader {
            id: header
            active: !page.desktop
            visible: active
            width: parent.width
            sourceComponent: headerView
        }
        Item { width: 1; height: 24 }
        HomeSkeleton {
            visible: !page.failed
            width: parent.width
        }
        Loader {
            id: error
            active: page.failed
            visible: active
            width: parent.width
            sourceComponent: errorView
            // A function, not a binding: a Binding would hand it over as a plain value.
            onLoaded: (error.item as ErrorState).retry = () => page.model.retry()
        }
    }

    Component {
        id: headerView
        HomeHeader {}
    }
    Component {
        id: errorView
        ErrorState { objectName: "homeError" }
    }
    Binding { target: header.item; property: "model"; value: page.model; when: header.status === Loader.Ready }
    Binding {
        target: error.item
        property: "offline"
        value: page.model ? page.model.errorOffline : false
        when: error.status === Loader.Ready
    }
    Binding {
        target: error.item
        property: "title"
        value: page.model ? page.model.errorTitle : ""
        when: error.status === Loader.Ready
    }
    Binding {
        target: error.item
        property: "message"
        value: page.model ? page.model.errorMessage : ""
        when: error.status === Loader.Ready
    }
}
