import QtQuick
import Kivora.Theme
import Kivora.Widgets
import Kivora.Onboarding

// The failed restore's error view over the surface; its retry restores again.
Rectangle {
    id: view
    required property SplashScreenState model
    color: Theme.colors.surface
    ErrorState {
        objectName: "splashError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        offline: view.model.offline
        title: view.model.errorTitle
        message: view.model.errorMessage
        retry: () => view.model.retry()
    }
}
