import QtQuick

// The whole app inside the host's window: the splash until the boot has a result, then the root app; or, for a
// build whose API address is refused, the failure screen for good. The entry hands over the system's brightness,
// so the splash and the "system" look are right from the first frame and follow the system's changes.
Item {
    id: root
    property var boot: null  // BootApp: ready
    property var failure: null  // {message, closeLabel, rightToLeft}
    property var systemBrightness: null  // its `dark`
    property bool systemDark: systemBrightness ? systemBrightness.dark : false

    anchors.fill: parent

    // The root app's type and all it imports load on the engine's loader thread from the start, beside the splash
    // and the boot; the root app is made as soon as the boot is over. The component is kept so the loaded type
    // stays cached.
    readonly property url appSource: Qt.resolvedUrl("KivoraApp.qml")
    property Component appType: null
    Component.onCompleted: {
        if (!root.failure) root.appType = Qt.createComponent(root.appSource, Component.Asynchronous);
        appLoader.mountWhenBooted();
    }

    // The splash, or the failure screen for good; no id of this file crosses a component. The splash is a type
    // of this file's own imports: loaded by its address it would wait behind the root app's load on the loader
    // thread.
    Loader {
        id: screen
        anchors.fill: parent
        active: appLoader.item === null
        sourceComponent: root.failure ? null : splash
        Component.onCompleted: {
            if (root.failure)
                setSource(Qt.resolvedUrl("BootFailure.qml"), {"message": root.failure.message,
                              "closeLabel": root.failure.closeLabel, "rightToLeft": root.failure.rightToLeft,
                              "dark": root.systemDark});
        }
    }
    Component {
        id: splash
        BootSplash {}
    }
    Binding {
        when: screen.item !== null
        target: screen.item
        property: "dark"
        value: root.systemDark
    }
    Loader {
        id: appLoader
        anchors.fill: parent
        readonly property bool booted: !root.failure && root.boot !== null && root.boot.ready
        function mountWhenBooted() {
            if (booted && String(source) === "") setSource(root.appSource, {"systemDark": root.systemDark});
        }
        onBootedChanged: mountWhenBooted()
    }
    Binding {
        when: appLoader.item !== null
        target: appLoader.item
        property: "systemDark"
        value: root.systemDark
    }
}
