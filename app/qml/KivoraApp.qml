import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Theme
import Kivora.Shell
import Kivora.AppConfig
import Kivora.Notifications
import Kivora.Security

// The root of the app: the look, the direction of the language, and everything the router shows inside the
// wrapper chain, from the outside in: text-scale clamp, in-app banner host, release gate, offline bar, lock gate.
// The overlay host of sheets and toasts sits inside the chain beside the navigation host, so the release gate's
// pages replace open sheets too, sheets stay below the offline bar, and the lock screen covers them.
Rectangle {
    id: app
    objectName: "kivoraApp"
    property bool systemDark: false
    readonly property bool dark: model.dark
    // The window this item is shown in: the lifecycle and the title follow it.
    // (A QQuickWindow, which the QML Window type is not.)
    readonly property var appWindow: Window.window
    color: Theme.colors.background
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true
    onDarkChanged: model.applyDark(dark, true)
    Component.onCompleted: {
        Qt.uiLanguage = L10n.language;
        model.applyDark(dark, false);
        report();
        if (appWindow) model.watchFirstScreen(appWindow);
    }
    onAppWindowChanged: {
        report();
        if (appWindow) model.watchFirstScreen(appWindow);
    }

    RootAppModel { id: model; systemDark: app.systemDark }
    // A session that ends (signed out here or by the service) takes its sheets with it.
    readonly property bool signedIn: model.signedIn
    onSignedInChanged: if (!signedIn) overlay.dismissAll()

    // Something above the shell takes the window, so its shortcuts must not act: an open sheet of the overlay
    // host, the release gate's blocking page or the lock screen.
    readonly property bool shellCovered: overlay.sheetOpen || releaseGate.covering || lockGate.covering

    // The framework's hosts and placeholders draw with the app's theme.
    Binding {
        target: UiTheme
        property: "dark"
        value: Theme.isDark
    }
    Binding {
        target: UiTheme
        property: "colors"
        value: Theme.uiColors
    }

    // The body text font, so that their text resolves to the family the type scale uses.
    Binding {
        target: UiTheme
        property: "font"
        value: Theme.text.bodyMedium.font
    }

    // Through the attached Window properties: compiled code reads a property of `Window.window` at its index in
    // the QML Window type, which a window made in C++ does not have.
    function report() {
        if (Window.window)
            model.reportWindow(Window.active, Window.window.visible && Window.visibility !== Window.Minimized
                                                  && Window.visibility !== Window.Hidden);
    }
    // The window itself: an attached Window of this non-visual object would always be null.
    Connections {
        target: app.appWindow
        function onActiveChanged() { app.report() }
        function onVisibilityChanged() { app.report() }
    }
    // The engine's language follows the language setting. The default QLocale stays as it is: the Kurdish and
    // Arabic locales format numbers with Arabic-Indic digits whatever the digit setting says.
    Connections {
        target: L10n
        function onRevisionChanged() { Qt.uiLanguage = L10n.language }
    }
    Binding {
        when: app.appWindow !== null
        target: app.appWindow
        property: "title"
        value: L10n.strings.appName
    }

    TextScaleClamp {
        anchors.fill: parent
        textScale: model.textScale

        InAppBannerHost {
            anchors.fill: parent

            ReleaseGate {
                id: releaseGate
                anchors.fill: parent

                OfflineBar {
                    anchors.fill: parent
                    online: model.online

                    AppLockGate {
                        id: lockGate
                        anchors.fill: parent
                        active: model.signedIn

                        NavigationHost {
                            id: nav
                            anchors.fill: parent
                            navigation: model.navigation
                            // The shell's type loads when the shell is first shown: entry pages do without it.
                            // Made by the navigation host, outside this file's context: not a bound component.
                            // qmllint disable unqualified
                            shell: Component {
                                Loader {
                                    id: shellLoader
                                    focus: true
                                    Component.onCompleted: setSource(Qt.resolvedUrl("Shell/AppShell.qml"),
                                                                     {"navigation": model.navigation, "covered": app.shellCovered})
                                    Binding {
                                        when: shellLoader.item !== null
                                        target: shellLoader.item
                                        property: "covered"
                                        value: app.shellCovered
                                    }
                                }
                            }
                            // qmllint enable unqualified
                        }

                        OverlayHost {
                            id: overlay
                            anchors.fill: parent
                            z: 100
                            host: model.sheetHost
                            behind: nav
                            mirrored: L10n.rightToLeft
                            onFocusLost: nav.takeFocus()
                        }
                    }
                }
            }
        }
    }
}
