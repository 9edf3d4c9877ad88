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

    // Made only for a failed restore: the brand screen of every start does without its types.
    Loader {
        anchors.fill: parent
        active: screen.model.failed
        sourceComponent: Rectangle {
            color: Theme.colors.surface
            ErrorState {
                objectName: "splashError"
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 480)
                offline: screen.model.offline
                title: screen.model.errorTitle
                message: screen.model.errorMessage
                retry: () => screen.model.retry()
            }
        }
    }
}
