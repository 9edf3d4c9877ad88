import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// Changing the password (current, new, confirmation) or setting a first one (new and confirmation), with the note
// of what follows; Save sends the texts as typed.
FormPage {
    id: screen
    objectName: "changePasswordScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property ChangePasswordScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as ChangePasswordScreenModel
    Component {
        id: ownModel
        ChangePasswordScreenModel {}
    }
    readonly property bool withCurrent: screen.model === null || screen.model.hasPassword
    showAppBar: true
    Connections {
        target: screen.model
        function onDone(): void { screen.backRequested(); }
    }
    appBarTitle: screen.model !== null ? screen.model.title : ""
    footer: Component { AppButton { objectName: "changePasswordSave"; width: parent ? parent.width : 0 } }
    Binding { target: screen.footerItem; property: "label"; value: L10n.strings.actionSave; when: screen.footerItem !== null }
    Binding {
        target: screen.footerItem
        property: "busy"
        value: screen.model !== null && screen.model.busy
        when: screen.footerItem !== null
    }
    readonly property var saveAction: () => screen.model.submit()
    // A function goes in as it is: a Binding would pass it as a plain value.
    onFooterItemChanged: if (screen.footerItem !== null) (screen.footerItem as AppButton).handler = screen.saveAction

    InfoNote {
        objectName: "changePasswordNote"
        width: parent.width
        glyph: screen.model !== null ? screen.model.noteGlyph : ""
        text: screen.model !== null ? screen.model.note : ""
    }
    Item { width: 1; height: 24 }
    PasswordField {
        id: current
        objectName: "changePasswordCurrent"
        visible: screen.withCurrent
        width: parent.width
        label: L10n.strings.fieldCurrentPassword
        field: screen.model !== null && screen.withCurrent ? screen.model.current : null
        onSubmitted: newPassword.input.forceActiveFocus()
    }
    Item { visible: screen.withCurrent; width: 1; height: 16 }
    PasswordField {
        id: newPassword
        objectName: "changePasswordNew"
        width: parent.width
        newPassword: true
        label: L10n.strings.fieldNewPassword
        helpText: L10n.strings.validationPasswordRule
        field: screen.model !== null ? screen.model.password : null
        onSubmitted: confirmation.input.forceActiveFocus()
    }
    Item { width: 1; height: 16 }
    PasswordField {
        id: confirmation
        objectName: "changePasswordConfirm"
        width: parent.width
        newPassword: true
        label: L10n.strings.fieldPasswordConfirm
        field: screen.model !== null ? screen.model.confirmation : null
        onSubmitted: screen.model.submit()
    }
    Item { width: 1; height: 12 }
    InlineError {
        objectName: "changePasswordError"
        width: parent.width
        message: screen.model !== null ? screen.model.generalError : ""
    }
}
