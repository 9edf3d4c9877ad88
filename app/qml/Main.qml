import QtQuick

// The whole app inside the host's window: the splash until the boot has a result, then the root app.
Item {
    id: root
    required property QtObject boot
    property bool systemDark: false

    anchors.fill: parent

    Loader {
        anchors.fill: parent
        sourceComponent: root.boot && root.boot.ready ? app : splash
    }
    Component { id: splash; BootSplash { dark: root.systemDark } }
    Component { id: app; KivoraApp {} }
}
