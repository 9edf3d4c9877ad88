import QtQuick
import Kivora.Auth
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// For looking at the sign-in components (screen fixtures and screenshots): the section as a sign-in screen shows it,
// a Google button in its busy state, and the Apple button that this build never offers.
Rectangle {
    id: gallery
    color: Theme.colors.surface
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        width: Math.min(gallery.width - 48, 420)
        anchors.horizontalCenter: parent.horizontalCenter
        y: 32
        spacing: 24

        SocialSignInSection {}
        GoogleButton {
            id: busyButton
            objectName: "busyGoogleButton"
            Component.onCompleted: busyButton.viewModel.signIn()
        }
        AppleButton {}
    }
}
