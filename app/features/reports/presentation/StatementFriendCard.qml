import QtQuick
import Kivora.People
import Kivora.Theme
import Kivora.Widgets
import Kivora.Reports

// The statement's person: avatar 40, 12, the name with the business mark, and "Change person", which only asks
// `onChange` (the screen opens its picker).
Rectangle {
    id: card
    objectName: "statementFriendCard"
    property reportPersonRow person
    property string changeLabel: ""
    signal change()
    implicitHeight: line.implicitHeight + 24
    radius: 16
    color: Theme.components.card.color
    border.color: Theme.components.card.borderColor

    Row {
        id: line
        x: 16
        y: 12
        width: card.width - 32
        spacing: 12
        UserAvatar {
            id: avatar
            anchors.verticalCenter: parent.verticalCenter
            size: 40
            name: card.person.name
            avatarUrl: card.person.avatarUrl
            isBusiness: card.person.isBusiness
        }
        UserName {
            anchors.verticalCenter: parent.verticalCenter
            width: line.width - avatar.width - change.width - 24
            name: card.person.name
            business: card.person.isBusiness
            style: Theme.text.titleMedium
        }
        AppButton {
            id: change
            objectName: "statementChangeFriend"
            anchors.verticalCenter: parent.verticalCenter
            variant: AppButton.Text
            expand: false
            label: card.changeLabel
            handler: () => card.change()
        }
    }
}
