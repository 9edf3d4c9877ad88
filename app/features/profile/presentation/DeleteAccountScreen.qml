import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// Deleting the account: the request (five consequences, then a code or a fresh Google sign-in) while nothing is
// pending, else the scheduled day with "Cancel deletion". The view follows the session's user.
FormPage {
    id: screen
    objectName: "deleteAccountScreen"
    // Its own model unless one is handed in (tests, fixtures).
    property DeleteAccountScreenModel model: null
    Component.onCompleted: if (screen.model === null) screen.model = ownModel.createObject(screen) as DeleteAccountScreenModel
    Component {
        id: ownModel
        DeleteAccountScreenModel {}
    }
    readonly property bool scheduled: screen.model !== null && screen.model.view === DeleteAccountScreenModel.Scheduled
    readonly property bool requesting: screen.model !== null && screen.model.view === DeleteAccountScreenModel.Request
    showAppBar: true
    appBarTitle: L10n.strings.deleteAccount
    title: scheduled ? screen.model.scheduledTitle : requesting ? L10n.strings.deleteTitle : ""
    header: Component { IconBadge { objectName: "deleteBadge"; size: 72 } }
    footer: Component { AppButton { objectName: "deleteAction"; width: parent ? parent.width : 0 } }
    // The header and footer are made by the form's loaders: their values are bound from here.
    readonly property bool shown: screen.scheduled || screen.requesting
    readonly property var footerAction: () => screen.scheduled ? screen.model.cancelDeletion() : screen.model.proceed()
    Binding { target: screen.headerItem; property: "visible"; value: screen.shown; when: screen.headerItem !== null }
    Binding {
        target: screen.headerItem
        property: "glyph"
        value: screen.scheduled ? Theme.glyph(Icon.TimerSand) : Theme.glyph(Icon.Delete)
        when: screen.headerItem !== null
    }
    Binding {
        target: screen.headerItem
        property: "iconColor"
        value: screen.scheduled ? Theme.kColors.onWarningContainer : Theme.colors.error
        when: screen.headerItem !== null
    }
    Binding {
        target: screen.headerItem
        property: "background"
        value: screen.scheduled ? Theme.kColors.warningContainer : Theme.kColors.negativeContainer
        when: screen.headerItem !== null
    }
    Binding { target: screen.footerItem; property: "visible"; value: screen.shown; when: screen.footerItem !== null }
    Binding {
        target: screen.footerItem
        property: "label"
        value: screen.scheduled ? L10n.strings.cancelDeletion
             : screen.model.action === DeleteAccountScreenModel.SendCode ? L10n.strings.sendCode
             : screen.model.action === DeleteAccountScreenModel.DeleteWithCode ? L10n.strings.deleteButton
             : L10n.strings.deleteWithGoogle
        when: screen.footerItem !== null
    }
    Binding {
        target: screen.footerItem
        property: "variant"
        value: screen.scheduled || screen.model.action === DeleteAccountScreenModel.SendCode ? AppButton.Primary : AppButton.Danger
        when: screen.footerItem !== null
    }
    Binding {
        target: screen.footerItem
        property: "glyph"
        value: screen.scheduled ? Theme.glyph(Icon.Refresh) : ""
        when: screen.footerItem !== null
    }
    Binding {
        target: screen.footerItem
        property: "busy"
        value: screen.scheduled ? screen.model.cancelling
             : screen.model.action === DeleteAccountScreenModel.SendCode ? screen.model.sending
             : screen.model.busy
        when: screen.footerItem !== null
    }
    // A function goes in as it is: a Binding would pass it as a plain value.
    onFooterItemChanged: if (screen.footerItem !== null) (screen.footerItem as AppButton).handler = screen.footerAction

    KText {
        objectName: "deletionScheduledBody"
        visible: screen.scheduled
        width: parent.width
        style: Theme.text.bodyLarge
        color: Theme.colors.onSurface
        wrapMode: Text.Wrap
        text: L10n.strings.deletionScheduledBody
    }

    Column {
        objectName: "deleteRequest"
        visible: screen.requesting
        width: parent.width
        Rectangle {
            width: parent.width
            height: warnings.implicitHeight + 32
            radius: 16
            color: Theme.colors.surfaceContainerLow
            Column {
                id: warnings
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                Repeater {
                    model: [L10n.strings.deleteWarnGrace, L10n.strings.deleteWarnPersonal, L10n.strings.deleteWarnFriends,
                            L10n.strings.deleteWarnShared, L10n.strings.deleteWarnIrreversible]
                    delegate: Row {
                        id: warning
                        required property int index
                        required property string modelData
                        width: parent ? parent.width : 0
                        spacing: 12
                        KIcon {
                            size: 20
                            text: [Theme.glyph(Icon.TimerSand), Theme.glyph(Icon.Account), Theme.glyph(Icon.AccountGroup), Theme.glyph(Icon.FileDocument), Theme.glyph(Icon.Alert)][warning.index] ?? ""
                            color: warning.index === 4 ? Theme.colors.error : Theme.colors.onSurfaceVariant
                        }
                        KText {
                            width: warning.width - 32
                            style: Theme.text.bodyMedium
                            color: Theme.colors.onSurface
                            wrapMode: Text.Wrap
                            text: warning.modelData
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 24 }
        KText {
            objectName: "deleteIntro"
            width: parent.width
            style: Theme.text.titleSmall
            color: Theme.colors.onSurface
            wrapMode: Text.Wrap
            text: screen.model !== null ? screen.model.intro : ""
        }
        Item { width: 1; height: 12 }
        KText {
            objectName: "deleteSentTo"
            visible: text.length > 0
            width: parent.width
            style: Theme.text.bodyMedium
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
            text: screen.model !== null ? screen.model.sentSentence : ""
        }
        CodeEntry {
            objectName: "deleteCode"
            visible: screen.model !== null && screen.model.useCode && screen.model.codeSent
            model: screen.model !== null ? screen.model.entry : null
            channelChoices: screen.model !== null && screen.model.entry.channel.length > 0
            // Six digits do nothing by themselves: the button sends.
        }
        AppButton {
            objectName: "deleteUseCode"
            visible: screen.model !== null && !screen.model.useCode
            variant: AppButton.Text
            expand: false
            label: L10n.strings.deleteUseCode
            handler: () => screen.model.useCodeInstead()
        }
        InlineError { objectName: "deleteGeneralError"; message: screen.model !== null ? screen.model.generalError : "" }
    }
}
