import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.DebtKernel
import Kivora.Home
import Kivora.Data

// "/home": the loaded dashboard (compact page or desktop grid), or, before any dashboard, the skeleton or the
// error view under the header (compact only). The state arranges the one-time prompts once a frame is drawn.
Page {
    id: screen
    objectName: "homeScreen"
    property HomeScreenState model: HomeScreenState { screen: screen }
    readonly property bool desktop: LayoutMode.isDesktop(Window.width)
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // The route's data keys, reloaded when this page becomes the one shown and every minute while it stays so.
    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.surface
    }
    Loader {
        id: page
        anchors.fill: parent
        source: screen.model.appearance !== HomeScreenState.Loaded ? "HomePlaceholder.qml"
                : screen.desktop ? "desktop/DesktopHomeLayout.qml" : "HomeLayout.qml"
    }
    Binding { target: page.item; property: "model"; value: screen.model; when: page.status === Loader.Ready }
}
