import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Ui
import Kivora.Widgets
import Kivora.Auth
import Kivora.Theme

// A returning user signs in with an e-mail address or a phone number, by password or by a code sent to it.
FormPage {
    id: screen
    objectName: "loginScreen"
    property LoginScreenState model: LoginScreenState {}
    readonly property bool passwordMode: screen.model.passwordMode
    showAppBar: true
    title: L10n.strings.loginTitle
    subtitle: screen.passwordMode ? L10n.strings.loginSubtitle : L10n.strings.loginCodeSubtitle
    // The footer's button follows the screen (its component cannot reach this file's ids).
    onFooterItemChanged: {
        const button = screen.footerItem as AppButton;
        if (button === null) return;
        button.label = Qt.binding(() => screen.passwordMode ? L10n.strings.welcomeSignIn : L10n.strings.loginSendCode);
        button.busy = Qt.binding(() => screen.model.busy);
        button.handler = () => screen.model.submit();
    }
    footer: Component { AppButton { objectName: "loginSubmit" } }

    // Enter in the login field: the password next in password mode, else the form goes.
    function loginEntered(): void {
        if (screen.passwordMode) passwordField.forceActiveFocus();
        else screen.model.submit();
    }
    // After a switch between password and code, the keyboard goes where the user types next: the password once a
    // login is given, else the login field (the pressed toggle would keep it otherwise).
    function focusNextField(): void {
        const login = loginHolder.byEmail ? screen.model.email : screen.model.phone;
        if (screen.passwordMode && login.text.length > 0) passwordField.forceActiveFocus();
        else if (loginHolder.byEmail) emailField.forceActiveFocus();
        else phoneField.forceActiveFocus();
    }

    SegmentedToggle {
        objectName: "loginMethod"
        width: parent.width
        options: [{value: LoginScreenState.Email, label: L10n.strings.loginMethodEmail, glyph: Theme.glyph(Icon.EmailOutline)},
                  {value: LoginScreenState.Phone, label: L10n.strings.loginMethodPhone, glyph: Theme.glyph(Icon.Cellphone)}]
        selected: screen.model.method
        onChangeRequested: (value) => screen.model.setMethod(value)
    }
    Item { width: 1; height: 24 }
    Item {
        id: loginHolder
        readonly property bool byEmail: screen.model.method === LoginScreenState.Email
        width: parent.width
        height: byEmail ? emailField.implicitHeight : phoneField.implicitHeight

        AppTextField {
            id: emailField
            objectName: "loginEmail"
            width: parent.width
            label: L10n.strings.fieldEmail
            prefixGlyph: Theme.glyph(Icon.EmailOutline)
            leftToRight: true
            autofillHint: "email"
            field: screen.model.email
            // The form opens in its login field.
            focus: loginHolder.byEmail
            visible: opacity > 0
            enabled: loginHolder.byEmail
            opacity: loginHolder.byEmail ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
            input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onSubmitted: screen.loginEntered()
        }
        PhoneField {
            id: phoneField
            objectName: "loginPhone"
            width: parent.width
            field: screen.model.phone
            focus: !loginHolder.byEmail
            visible: opacity > 0
            enabled: !loginHolder.byEmail
            opacity: loginHolder.byEmail ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: Motion.of(200) } }
            onSubmitted: screen.loginEntered()
        }
    }
    SmoothSize {
        id: passwordBlock
        width: parent.width
        Column {
            width: passwordBlock.width
            Item { width: 1; height: screen.passwordMode ? 16 : 12 }
            PasswordField {
                id: passwordField
                objectName: "loginPassword"
                visible: screen.passwordMode
                width: parent.width
                label: L10n.strings.fieldPassword
                field: screen.model.password
                onSubmitted: screen.model.submit()
            }
            Item {
                visible: screen.passwordMode
                width: parent.width
                height: forgot.height
                AppButton {
                    id: forgot
                    objectName: "forgotPasswordLink"
                    anchors.right: parent.right
                    variant: AppButton.Text
                    expand: false
                    label: L10n.strings.forgotPasswordLink
                    handler: () => screen.model.forgotPassword()
                }
            }
        }
    }
    InlineError {
        objectName: "loginError"
        message: screen.model.generalError
    }
    Item {
        visible: screen.model.codeAvailable
        width: parent.width
        height: modeToggle.height
        AppButton {
            id: modeToggle
            objectName: "loginModeToggle"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: AppButton.Text
            expand: false
            enabled: !screen.model.busy
            glyph: screen.passwordMode ? Theme.glyph(Icon.Login) : Theme.glyph(Icon.Key)
            mirrorGlyph: screen.passwordMode
            label: screen.passwordMode ? L10n.strings.loginWithCode : L10n.strings.loginWithPassword
            handler: () => {
                screen.model.toggleMode();
                screen.focusNextField();
            }
        }
    }
    SocialSignInSection {}
    Item { width: 1; height: 8 }
    PromptLink {
        visible: screen.model.showRegistration
        prompt: L10n.strings.noAccountPrompt
        actionLabel: L10n.strings.welcomeCreateAccount
        handler: () => screen.model.createAccount()
    }
}
