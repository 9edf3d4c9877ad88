import QtQuick

// The whole app inside the host's window: the splash until the boot has a result, then the root app; or, for a
// build whose API address is refused, the failure screen for good. The entry hands over the system's brightness,
// so the splash and the "system" look are right from the first frame and follow the system's changes.
Item {
    id: root
    property QtObject boot: null
    property var failure: null  // {message, closeLabel, rightToLeft}
    property QtObject systemBrightness: null  // its `dark`
    property bool systemDark: systemBrightness ? systemBrightness.dark : false

    anchors.fill: parent

    Loader {
        anchors.fill: parent
        sourceComponent: root.failure ? failed : (root.boot && root.boot.ready ? app : splash)
    }
    Component { id: splash; BootSplash { dark: root.systemDark } }
    Component { id: app; KivoraApp { systemDark: root.systemDark } }
    Component {
        id: failed
        BootFailure {
            message: root.failure.message
            closeLabel: root.failure.closeLabel
            rightToLeft: root.failure.rightToLeft
            dark: root.systemDark
        }
    }
}
