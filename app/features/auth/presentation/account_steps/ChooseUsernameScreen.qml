import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Widgets
import Kivora.Auth
import Kivora.Theme

// The username gate: the proposed username, confirmed or changed. The session's new user moves the gate on.
FormPage {
    id: screen
    objectName: "chooseUsernameScreen"
    property ChooseUsernameScreenState model: ChooseUsernameScreenState {}
    showAppBar: false
    title: L10n.strings.chooseUsernameTitle
    subtitle: L10n.strings.chooseUsernameSubtitle
    header: Component {
        Item {
            height: 64
            IconBadge {
                objectName: "chooseUsernameBadge"
                anchors.left: parent.left
                size: 64
                glyph: Theme.glyph(Icon.At)
            }
        }
    }
    onFooterItemChanged: {
        const button = screen.footerItem as AppButton;
        if (button === null) return;
        button.label = Qt.binding(() => L10n.strings.actionContinue);
        button.busy = Qt.binding(() => screen.model.busy);
        button.handler = () => screen.model.submit();
    }
    onHeaderItemChanged: if (screen.headerItem !== null) screen.headerItem.width = Qt.binding(() => Math.min(screen.width - 32, 520))
    footer: Component { AppButton { objectName: "chooseUsernameSubmit"; expand: true } }

    UsernameField {
        id: usernameField
        objectName: "chooseUsernameField"
        width: parent.width
        model: screen.model.usernameField
        onSubmitted: screen.model.submit()
        Component.onCompleted: usernameField.input.forceActiveFocus()
    }
    Item { width: 1; height: 16 }
    InlineError {
        objectName: "chooseUsernameError"
        message: screen.model.generalError
    }
}
