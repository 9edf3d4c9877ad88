import QtQuick
import Kivora.Auth
import Kivora.Widgets

// "Continue with Google": the kit's secondary button with the Google logo, busy while the browser flow runs.
AppButton {
    id: googleButton
    objectName: "googleButton"
    readonly property GoogleButtonModel viewModel: googleState

    label: googleState.label
    glyph: googleState.glyph
    variant: AppButton.Secondary
    busy: googleState.busy
    handler: () => googleState.signIn()

    GoogleButtonModel {
        id: googleState
        objectName: "googleButtonModel"
    }
}
