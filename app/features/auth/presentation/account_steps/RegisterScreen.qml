import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Widgets
import Kivora.Auth
import Kivora.Theme

// A newcomer's account: name, username, an e-mail address or a phone number, and a password. The session's new
// user moves the gates on to the verification.
FormPage {
    id: screen
    objectName: "registerScreen"
    property RegisterScreenState model: RegisterScreenState {}
    readonly property bool withPhone: screen.model.withPhone
    showAppBar: true
    title: L10n.strings.registerTitle
    subtitle: L10n.strings.registerSubtitle
    onFooterItemChanged: {
        const button = screen.footerItem as AppButton;
        if (button === null) return;
        button.label = Qt.binding(() => L10n.strings.welcomeCreateAccount);
        button.busy = Qt.binding(() => screen.model.busy);
        button.handler = () => screen.model.submit();
    }
    footer: Component { AppButton { objectName: "registerSubmit" } }

    function contactFocus(): void {
        if (screen.withPhone) phoneField.input.forceActiveFocus();
        else emailField.input.forceActiveFocus();
    }

    AppTextField {
        id: nameField
        objectName: "registerName"
        width: parent.width
        label: L10n.strings.fieldName
        prefixGlyph: Theme.glyph(Icon.Account)
        autofillHint: "name"
        field: screen.model.name
        input.inputMethodHints: Qt.ImhNoPredictiveText
        onSubmitted: usernameField.input.forceActiveFocus()
    }
    Item { width: 1; height: 16 }
    UsernameField {
        id: usernameField
        objectName: "registerUsername"
        width: parent.width
        model: screen.model.usernameField
        onSubmitted: screen.contactFocus()
    }
    Item { width: 1; height: 16 }
    Item {
        id: contactHolder
        width: parent.width
        height: screen.withPhone ? phoneField.implicitHeight : emailField.implicitHeight
        AppTextField {
            id: emailField
            objectName: "registerEmail"
            width: parent.width
            visible: !screen.withPhone
            label: L10n.strings.fieldEmail
            helpText: L10n.strings.registerContactHelper
            prefixGlyph: Theme.glyph(Icon.EmailOutline)
            leftToRight: true
            autofillHint: "email"
            field: screen.model.email
            input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onSubmitted: passwordField.input.forceActiveFocus()
        }
        PhoneField {
            id: phoneField
            objectName: "registerPhone"
            width: parent.width
            visible: screen.withPhone
            helpText: L10n.strings.registerContactHelper
            field: screen.model.phone
            onSubmitted: passwordField.input.forceActiveFocus()
        }
    }
    Item {
        width: parent.width
        height: screen.model.canSwitch ? switchButton.height : 16
        AppButton {
            id: switchButton
            objectName: "registerSwitchContact"
            visible: screen.model.canSwitch
            anchors.right: parent.right
            variant: AppButton.Text
            expand: false
            glyph: screen.withPhone ? Theme.glyph(Icon.EmailOutline) : Theme.glyph(Icon.Cellphone)
            label: screen.withPhone ? L10n.strings.registerUseEmail : L10n.strings.registerUsePhone
            handler: () => screen.model.switchContact()
        }
    }
    PasswordField {
        id: passwordField
        objectName: "registerPassword"
        width: parent.width
        newPassword: true
        label: L10n.strings.fieldPassword
        helpText: L10n.strings.validationPasswordRule
        field: screen.model.password
        onSubmitted: confirmationField.input.forceActiveFocus()
    }
    Item { width: 1; height: 16 }
    PasswordField {
        id: confirmationField
        objectName: "registerConfirmation"
        width: parent.width
        newPassword: true
        label: L10n.strings.fieldPasswordConfirm
        field: screen.model.confirmation
        onSubmitted: screen.model.submit()
    }
    Item { width: 1; height: 16 }
    InlineError {
        objectName: "registerError"
        message: screen.model.generalError
    }
    PromptLink {
        objectName: "registerSignInPrompt"
        prompt: L10n.strings.haveAccountPrompt
        actionLabel: L10n.strings.welcomeSignIn
        handler: () => screen.model.signIn()
    }
}
