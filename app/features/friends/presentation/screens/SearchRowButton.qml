import QtQuick
import Kivora.Friends
import Kivora.FriendsScreens

// A search row's compact relationship button: the row's roles show its state, its taps go to the screen.
RelationshipButton {
    id: rowButton
    property personRow row
    property FriendSearchScreenModel screen: null
    compact: true
    action: rowButton.row.buttonAction
    running: rowButton.row.buttonRunning
    label: rowButton.row.buttonLabel
    acceptLabel: rowButton.screen !== null ? rowButton.screen.acceptLabel : ""
    declineLabel: rowButton.screen !== null ? rowButton.screen.declineLabel : ""
    onMainTapped: if (rowButton.screen !== null) rowButton.screen.press(rowButton.row.profile)
    onAcceptTapped: if (rowButton.screen !== null) rowButton.screen.accept(rowButton.row.profile)
    onDeclineTapped: if (rowButton.screen !== null) rowButton.screen.decline(rowButton.row.profile)
}
