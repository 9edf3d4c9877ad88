import QtQuick
import Kivora.FriendsScreens
import Kivora.Widgets

// A blocked person: the tile with "Blocked on", and the compact Unblock button; the row itself does nothing.
Item {
    id: cell
    property personRow row
    property int rowIndex: 0
    property BlockedUsersScreenModel model: null
    implicitHeight: people.implicitHeight

    PeopleRow {
        id: people
        width: cell.width
        row: cell.row
        // The tile's loader makes it, outside this file's context.
        // qmllint disable unqualified
        trailing: Component {
            AppButton {
                objectName: "unblockButton"
                variant: AppButton.Secondary
                compact: true
                expand: false
                label: cell.model ? cell.model.unblockLabel : ""
                handler: () => cell.model.unblock(cell.row.userId)
            }
        }
        // qmllint enable unqualified
    }
}
