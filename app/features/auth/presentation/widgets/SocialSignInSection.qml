import QtQuick
import Kivora.Auth
import Kivora.Widgets

// The social sign-in block under the ordinary sign-in controls: nothing at all when no button shows, else "or"
// and the buttons (Apple first, 12 px between the two), full width.
Column {
    id: section
    objectName: "socialSignInSection"
    readonly property SocialSignInModel viewModel: sectionState
    readonly property bool shown: sectionState.showApple || sectionState.showGoogle

    width: parent ? parent.width : 320
    visible: shown
    height: shown ? implicitHeight : 0

    SocialSignInModel {
        id: sectionState
        objectName: "socialSignInModel"
    }

    OrDivider {
        objectName: "socialOrDivider"
        visible: section.shown
    }
    AppleButton {
        visible: sectionState.showApple
    }
    Item {
        width: 1
        height: 12
        visible: sectionState.showApple && sectionState.showGoogle
    }
    GoogleButton {
        visible: sectionState.showGoogle
    }
}
