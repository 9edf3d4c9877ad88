import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Ui
import Kivora.Widgets
import Kivora.Profile
import Kivora.Theme

// A new phone number or e-mail address behind a code: the address step, then the code step (six digits confirm
// by themselves); the two cross-fade. The page's route tells which of the two contacts.
FormPage {
    id: screen
    objectName: "changeContactScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property ChangeContactScreenModel model: null
    Component.onCompleted: {
        if (screen.model === null) {
            screen.model = ownModel.createObject(screen) as ChangeContactScreenModel
            screen.model.page = screen.pageContext
        }
        (screen.model.byEmail ? emailField : phoneField).input.forceActiveFocus()
    }
    Component {
        id: ownModel
        ChangeContactScreenModel {}
    }
    readonly property bool codeStep: screen.model !== null && screen.model.codeStep
    showAppBar: true
    Connections {
        target: screen.model
        function onDone(): void { screen.backRequested(); }
    }
    appBarTitle: screen.model !== null ? screen.model.title : ""
    title: screen.model !== null ? screen.model.heading : ""
    subtitle: screen.model !== null ? screen.model.subtitle : ""
    header: Component { IconBadge { objectName: "changeContactBadge"; size: 72 } }
    Binding {
        target: screen.headerItem
        property: "glyph"
        value: screen.model !== null ? screen.model.badgeGlyph : ""
        when: screen.headerItem !== null
    }
    footer: Component { AppButton { objectName: "changeContactAction"; width: parent ? parent.width : 0 } }
    Binding {
        target: screen.footerItem
        property: "label"
        value: screen.codeStep ? L10n.strings.verifyButton : L10n.strings.sendCode
        when: screen.footerItem !== null
    }
    Binding {
        target: screen.footerItem
        property: "busy"
        value: screen.model !== null && screen.model.busy
        when: screen.footerItem !== null
    }
    readonly property var footerAction: () => screen.model.proceed()
    // A function goes in as it is: a Binding would pass it as a plain value.
    onFooterItemChanged: if (screen.footerItem !== null) (screen.footerItem as AppButton).handler = screen.footerAction

    Item {
        width: parent.width
        height: screen.codeStep ? codeStepColumn.implicitHeight : addressStep.implicitHeight

        Column {
            id: addressStep
            objectName: "changeContactAddressStep"
            width: parent.width
            opacity: screen.codeStep ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(250) } }

            FormField {
                id: emailField
                objectName: "changeContactEmail"
                visible: screen.model !== null && screen.model.byEmail
                width: parent.width
                prefixGlyph: Theme.glyph(Icon.EmailOutline)
                autofillHint: "email"
                leftToRight: true
                field: screen.model !== null && screen.model.byEmail ? screen.model.address : null
                input.inputMethodHints: Qt.ImhEmailCharactersOnly
                last: true
                onDone: screen.model.send()
            }
            PhoneField {
                id: phoneField
                objectName: "changeContactPhone"
                visible: screen.model !== null && !screen.model.byEmail
                width: parent.width
                label: L10n.strings.fieldNewPhone
                field: screen.model !== null && !screen.model.byEmail ? screen.model.address : null
                onSubmitted: screen.model.send()
            }
            Item { width: 1; height: 12 }
            InlineError {
                objectName: "changeContactError"
                width: parent.width
                message: screen.model !== null ? screen.model.generalError : ""
            }
        }

        Column {
            id: codeStepColumn
            objectName: "changeContactCodeStep"
            width: parent.width
            opacity: screen.codeStep ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: Motion.of(250) } }

            CodeEntry {
                objectName: "changeContactCode"
                model: screen.model !== null ? screen.model.entry : null
                channelChoices: screen.model !== null && !screen.model.byEmail
                onCompleted: (code) => { screen.model.editCode(code); screen.model.confirm(); }
            }
            Item { width: 1; height: 8 }
            AppButton {
                objectName: "changeContactWrongAddress"
                variant: AppButton.Text
                expand: false
                glyph: Theme.glyph(Icon.Pencil)
                label: L10n.strings.verifyWrongAddress
                handler: () => screen.model.changeAddress()
            }
        }
    }
}
