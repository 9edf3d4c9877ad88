import QtQuick

// The whole app inside the host's window: the splash until the boot has a result, then the root app; or, for a
// build whose API address is refused, the failure screen for good.
Item {
    id: root
    property QtObject boot: null
    property var failure: null  // {message, rightToLeft}
    property bool systemDark: false

    anchors.fill: parent

    Loader {
        anchors.fill: parent
        sourceComponent: root.failure ? failed : (root.boot && root.boot.ready ? app : splash)
    }
    Component { id: splash; BootSplash { dark: root.systemDark } }
    Component { id: app; KivoraApp { systemDark: root.systemDark } }
    Component {
        id: failed
        BootFailure { message: root.failure.message; rightToLeft: root.failure.rightToLeft }
    }
}
