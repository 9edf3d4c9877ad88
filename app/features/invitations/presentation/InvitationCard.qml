import QtQuick
import Kivora.Invitations
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// Where the debt's invitation stands: the waiting card with its link buttons, the joined card with "Not this
// person", or a single line; nothing at all when there is nothing to say. A flat card, 16 inside its edge.
Rectangle {
    id: card
    objectName: "invitationCard"
    property InvitationCardModel model: null
    readonly property bool shown: card.model !== null && card.model.shown
    visible: card.shown
    implicitHeight: card.shown ? column.implicitHeight + 32 : 0
    radius: 16
    color: Theme.colors.surfaceContainerHigh
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        KText {
            objectName: "invitationTitle"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            style: Theme.text.titleMedium
            text: card.model ? card.model.title : ""
        }
        KText {
            objectName: "invitationPreviously"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.colors.onSurfaceVariant
            text: card.model ? card.model.previously : ""
        }
        KText {
            objectName: "invitationBody"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.colors.onSurfaceVariant
            text: card.model ? card.model.body : ""
        }
        KText {
            objectName: "invitationLinkLine"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            style: Theme.text.bodySmall
            color: card.model !== null && card.model.linkWarning ? Theme.kColors.onWarningContainer
                                                                   : Theme.colors.onSurfaceVariant
            text: card.model ? card.model.linkLine : ""
        }
        KText {
            objectName: "invitationLine"
            visible: text.length > 0
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.colors.onSurfaceVariant
            text: card.model ? card.model.line : ""
        }
        AppButton {
            objectName: "invitationResend"
            visible: card.model !== null && card.model.canResend
            width: parent.width
            glyph: Theme.glyph(Icon.ShareVariant)
            label: L10n.strings.resendLinkAction
            handler: () => card.model.resend()
        }
        Row {
            id: linkRow
            visible: card.model !== null && card.model.canShowQr
            width: parent.width
            spacing: 8
            readonly property int count: card.model !== null && card.model.canLinkToFriend ? 2 : 1
            AppButton {
                objectName: "invitationShowQr"
                width: (linkRow.width - linkRow.spacing * (linkRow.count - 1)) / linkRow.count
                expand: false
                compact: true
                variant: AppButton.Secondary
                glyph: Theme.glyph(Icon.Qrcode)
                label: L10n.strings.showQrAction
                handler: () => card.model.showQr()
            }
            AppButton {
                objectName: "invitationLinkFriend"
                visible: linkRow.count === 2
                width: (linkRow.width - linkRow.spacing) / 2
                expand: false
                compact: true
                variant: AppButton.Secondary
                glyph: Theme.glyph(Icon.Link)
                label: L10n.strings.linkToFriendAction
                handler: () => card.model.linkToFriend()
            }
        }
        AppButton {
            objectName: "invitationNotThisPerson"
            anchors.left: parent.left
            visible: card.model !== null && card.model.canRejectClaim
            expand: false
            variant: AppButton.Text
            glyph: Theme.glyph(Icon.AccountRemove)
            label: L10n.strings.notThisPersonAction
            handler: () => card.model.rejectClaim()
        }
    }
}
