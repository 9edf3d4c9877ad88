import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Shell

// The root of the app: the look, the direction of the language, and everything the router shows, with the
// overlay host for sheets and toasts above it.
Rectangle {
    id: app
    objectName: "kivoraApp"
    property bool systemDark: false
    readonly property bool dark: model.themeMode === "dark" || (model.themeMode === "system" && systemDark)
    color: UiTheme.background
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    onDarkChanged: UiTheme.dark = dark
    Component.onCompleted: {
        UiTheme.dark = dark;
        report();
    }

    RootAppModel { id: model }

    function report() {
        const w = Window.window;
        if (w) model.reportWindow(w.active, w.visible && w.visibility !== Window.Minimized && w.visibility !== Window.Hidden);
    }
    Connections {
        target: Window.window
        function onActiveChanged() { app.report() }
        function onVisibilityChanged() { app.report() }
    }
    Binding {
        when: Window.window !== null
        target: Window.window
        property: "title"
        value: L10n.strings.appName
    }

    NavigationHost {
        id: nav
        anchors.fill: parent
        navigation: model.navigation
        shell: Component { AppShell { navigation: model.navigation } }
    }

    OverlayHost {
        anchors.fill: parent
        z: 100
        host: model.sheetHost
    }
}
