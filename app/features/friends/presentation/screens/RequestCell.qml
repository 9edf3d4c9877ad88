import QtQuick
import Kivora.Friends
import Kivora.FriendsScreens
import Kivora.L10n
import Kivora.Widgets

// A received request (Accept and Decline below the texts) or a sent one (Cancel at the end); a tap opens the
// person's profile with the request. No busy state: the row leaves its list at once.
Item {
    id: cell
    property requestRow row
    property int rowIndex: 0
    property RequestsTabModel model: null
    property bool incoming: true
    implicitHeight: tile.implicitHeight

    UserTile {
        id: tile
        objectName: cell.incoming ? "incomingRequestRow" : "outgoingRequestRow"
        width: cell.width
        height: implicitHeight
        userId: cell.row.person.userId
        name: cell.row.person.name
        username: cell.row.person.username
        avatarUrl: cell.row.person.avatarUrl
        isBusiness: cell.row.person.isBusiness
        isDeleted: cell.row.person.isDeleted
        deletionDaysLeft: cell.row.person.deletionDaysLeft
        subtitle: cell.row.person.subtitle
        heroAvatar: true
        tappable: true
        stackTrailing: true
        onTapped: cell.model.open(cell.row.requestId, cell.incoming)
        // The tile's loaders make these, outside this file's context.
        // qmllint disable unqualified
        below: cell.incoming ? answerButtons : null
        trailing: cell.incoming ? null : cancelButton
        // qmllint enable unqualified
    }

    Component {
        id: answerButtons
        Row {
            spacing: 8
            width: parent ? parent.width : 0
            AppButton {
                objectName: "acceptRequest"
                width: (parent.width - 8) / 2
                compact: true
                label: L10n.strings.actionAccept
                handler: () => cell.model.accept(cell.row.requestId)
            }
            AppButton {
                objectName: "declineRequest"
                width: (parent.width - 8) / 2
                compact: true
                variant: AppButton.Secondary
                label: L10n.strings.actionDecline
                handler: () => cell.model.decline(cell.row.requestId)
            }
        }
    }
    Component {
        id: cancelButton
        AppButton {
            objectName: "cancelRequest"
            compact: true
            expand: false
            variant: AppButton.Secondary
            label: L10n.strings.actionCancel
            handler: () => cell.model.cancel(cell.row.requestId)
        }
    }
}
