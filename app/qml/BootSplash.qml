import QtQuick
import Kivora.Widgets

// Shown from the first frame until the boot ends; it needs nothing from the app, not even its texts.
Rectangle {
    id: splash
    objectName: "bootSplash"
    // The system's brightness, as the host reads it before any theme exists.
    property bool dark: false
    color: dark ? "#001D35" : "#003C67"
    LayoutMirroring.enabled: false

    // The brand mark in its white tone, 79.6875 high (100 wide).
    BrandLogo {
        objectName: "bootSplashLogo"
        anchors.centerIn: parent
        size: 79.6875
        tone: BrandLogo.White
    }
}
