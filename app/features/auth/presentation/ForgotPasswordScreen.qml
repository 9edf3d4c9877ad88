import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Widgets
import Kivora.Auth
import Kivora.Theme

// The login of a forgotten password; a reset code goes to it and the reset screen opens on top.
FormPage {
    id: screen
    objectName: "forgotPasswordScreen"
    property ForgotPasswordScreenState model: ForgotPasswordScreenState {}
    showAppBar: true
    title: L10n.strings.forgotTitle
    subtitle: L10n.strings.forgotSubtitle
    header: Component {
        Item {
            height: 64
            IconBadge {
                objectName: "forgotBadge"
                anchors.left: parent.left
                size: 64
                glyph: Theme.glyph(Icon.Lock)
            }
        }
    }
    // The footer's button follows the screen (its component cannot reach this file's ids).
    onFooterItemChanged: {
        const button = screen.footerItem as AppButton;
        if (button === null) return;
        button.label = Qt.binding(() => L10n.strings.sendCode);
        button.busy = Qt.binding(() => screen.model.busy);
        button.handler = () => screen.model.submit();
    }
    // The badge stands at the start of the column.
    onHeaderItemChanged: if (screen.headerItem !== null) screen.headerItem.width = Qt.binding(() => Math.min(screen.width - 32, 520))
    footer: Component { AppButton { objectName: "forgotSubmit" } }

    AppTextField {
        id: loginField
        objectName: "forgotLogin"
        width: parent.width
        label: L10n.strings.fieldEmailOrPhone
        prefixGlyph: Theme.glyph(Icon.Account)
        leftToRight: true
        autofillHint: "email telephoneNumber"
        field: screen.model.login
        input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
        onSubmitted: screen.model.submit()
        // Declared, not forced on completion: a page is complete before it is put in its place, and the focus
        // it lost on the way would count as leaving the field (its "required" message before any typing).
        focus: true
    }
    Item { width: 1; height: 16 }
    InlineError {
        objectName: "forgotError"
        message: screen.model.generalError
    }
}
