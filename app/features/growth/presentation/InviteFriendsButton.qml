import QtQuick
import Kivora.L10n
import Kivora.Widgets

// Stand-in until invite sharing lands: the text-look "Invite friends" button, without an action.
AppButton {
    objectName: "inviteFriendsButton"
    variant: AppButton.Text
    compact: true
    label: L10n.strings.inviteFriends
}
