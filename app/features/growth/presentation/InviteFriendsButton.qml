import QtQuick
import Kivora.Growth
import Kivora.L10n
import Kivora.Widgets
import Kivora.Theme

// "Invite friends": the user's own invite link through the share, counted when it was shared.
AppButton {
    id: button
    objectName: "inviteFriendsButton"
    variant: AppButton.Text
    compact: true
    glyph: Theme.glyph(Icon.ShareVariant)
    label: L10n.strings.inviteFriends
    handler: () => share.share()

    InviteFriendsModel { id: share }
}
