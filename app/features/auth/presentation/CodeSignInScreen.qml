import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets
import Kivora.Auth

// Signing in with the six-digit code sent to the login; the sixth digit submits.
FormPage {
    id: screen
    objectName: "codeSignInScreen"
    property CodeSignInScreenState model: CodeSignInScreenState { page: screen.pageContext }
    showAppBar: true
    title: L10n.strings.verifyTitle
    subtitle: screen.model.sentence
    header: Component { IconBadge { objectName: "codeSignInBadge"; size: 64 } }
    // The footer's button follows the screen (its component cannot reach this file's ids).
    onFooterItemChanged: {
        const button = screen.footerItem as AppButton;
        if (button === null) return;
        button.label = Qt.binding(() => L10n.strings.welcomeSignIn);
        button.busy = Qt.binding(() => screen.model.busy);
        button.handler = () => screen.model.submit();
    }
    onHeaderItemChanged: {
        const badge = screen.headerItem as IconBadge;
        if (badge !== null) badge.glyph = Qt.binding(() => screen.model.headerGlyph);
    }
    footer: Component { AppButton { objectName: "codeSignInSubmit" } }

    CodeEntry {
        id: entry
        model: screen.model.entry
        channelChoices: !screen.model.byEmail
        onCompleted: screen.model.submit()
    }
    Item { width: 1; height: 12 }
    InlineError {
        objectName: "codeSignInError"
        message: screen.model.generalError
    }
    KText {
        objectName: "codeSignInSpamHint"
        visible: screen.model.byEmail
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        text: L10n.strings.loginCodeCheckSpam
    }
    Item { width: 1; height: 8 }
    Item {
        width: parent.width
        height: change.height
        AppButton {
            id: change
            objectName: "codeSignInChangeLogin"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: AppButton.Text
            expand: false
            enabled: !screen.model.busy
            glyph: Theme.glyph(Icon.Pencil)
            label: L10n.strings.verifyWrongAddress
            handler: () => screen.model.changeLogin()
        }
    }
}
