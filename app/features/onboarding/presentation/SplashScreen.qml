import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Onboarding

// The brand screen while the session restores (the same look as the start-up splash), or the failed restore's
// error view whose retry restores again.
Page {
    id: screen
    objectName: "splashScreen"
    property SplashScreenState model: SplashScreenState {}
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    // No text and no input: a press anywhere on it goes nowhere.
    Rectangle {
        objectName: "splashBrand"
        anchors.fill: parent
        visible: !screen.model.failed
        color: Theme.isDark ? "#001D35" : "#003C67"
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }
        BrandLogo {
            objectName: "splashLogo"
            anchors.centerIn: parent
            size: 79.6875
            tone: BrandLogo.White
        }
    }

    // Made the first time a restore fails, then kept: a restore that succeeds never needs it.
    KeptLoader {
        id: error
        anchors.fill: parent
        shown: screen.model.failed
        file: Qt.resolvedUrl("SplashError.qml")
        initial: ({"model": screen.model})
    }
    Binding {
        when: error.item !== null
        target: error.item
        property: "model"
        value: screen.model
    }
}
