import QtQuick
import Kivora.Invitations
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// Stand-in until the invitation screens land: a debt's invited person is not on Kivora yet; resend the link,
// and rename or delete when the debt allows it (the page runs those two).
Rectangle {
    id: card
    objectName: "invitationCard"
    property InvitationCardModel model: null
    signal renameRequested()
    signal deleteRequested()
    visible: card.model !== null && card.model.shown
    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.kColors.warningContainer

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        KText {
            width: parent.width
            wrapMode: Text.Wrap
            style: Theme.text.titleMedium
            color: Theme.kColors.onWarningContainer
            text: card.model ? card.model.title : ""
        }
        KText {
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.kColors.onWarningContainer
            text: card.model ? card.model.body : ""
        }
        Flow {
            width: parent.width
            spacing: 8
            AppButton {
                objectName: "invitationResend"
                visible: card.model !== null && card.model.canResend
                expand: false
                compact: true
                glyph: "\u{F0497}"
                label: L10n.strings.resendLinkAction
                handler: () => card.model.resend()
            }
            AppButton {
                objectName: "invitationRename"
                visible: card.model !== null && card.model.canRename
                variant: AppButton.Secondary
                expand: false
                compact: true
                label: L10n.strings.renameInviteeAction
                handler: () => card.renameRequested()
            }
            AppButton {
                objectName: "invitationDelete"
                visible: card.model !== null && card.model.canDelete
                variant: AppButton.Danger
                expand: false
                compact: true
                label: L10n.strings.deleteNotJoinedAction
                handler: () => card.deleteRequested()
            }
        }
    }
}
