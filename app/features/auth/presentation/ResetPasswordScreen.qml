import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Widgets
import Kivora.Auth

// The reset code, a new password and its confirmation; success starts again at the login screen.
FormPage {
    id: screen
    objectName: "resetPasswordScreen"
    property ResetPasswordScreenState model: ResetPasswordScreenState { page: screen.pageContext }
    showAppBar: true
    title: L10n.strings.resetTitle
    subtitle: screen.model.intro
    // The footer's button follows the screen (its component cannot reach this file's ids).
    onFooterItemChanged: {
        const button = screen.footerItem as AppButton;
        if (button === null) return;
        button.label = Qt.binding(() => L10n.strings.resetButton);
        button.busy = Qt.binding(() => screen.model.busy);
        button.handler = () => screen.model.submit();
    }
    footer: Component { AppButton { objectName: "resetSubmit" } }

    CodeEntry {
        model: screen.model.entry
        channelChoices: !screen.model.byEmail
        onCompleted: newPassword.input.forceActiveFocus()
    }
    Item { width: 1; height: 12 }
    PasswordField {
        id: newPassword
        objectName: "resetNewPassword"
        width: parent.width
        newPassword: true
        label: L10n.strings.fieldNewPassword
        helpText: L10n.strings.validationPasswordRule
        field: screen.model.newPassword
        onSubmitted: confirmation.input.forceActiveFocus()
    }
    Item { width: 1; height: 16 }
    PasswordField {
        id: confirmation
        objectName: "resetConfirmation"
        width: parent.width
        newPassword: true
        label: L10n.strings.fieldPasswordConfirm
        field: screen.model.confirmation
        onSubmitted: screen.model.submit()
    }
    Item { width: 1; height: 16 }
    InlineError {
        objectName: "resetError"
        message: screen.model.generalError
    }
}
