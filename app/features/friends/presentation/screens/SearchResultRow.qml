import QtQuick
import Kivora.Friends
import Kivora.FriendsScreens

// A search result: the person's tile with the compact relationship button. The button shows the row's roles and
// hands its taps to the screen, which runs the steps: a reused row makes no object of its own.
Item {
    id: cell
    property personRow row
    property int rowIndex: 0
    property FriendSearchScreenModel model: null
    implicitHeight: people.implicitHeight

    PeopleRow {
        id: people
        width: cell.width
        row: cell.row
        heroAvatar: true
        tappable: cell.row.username.length > 0
        onTapped: if (cell.model) cell.model.open(cell.row.profile)
        // The tile's loader makes it, outside this file's context.
        // qmllint disable unqualified
        trailing: Component { SearchRowButton { row: cell.row; screen: cell.model } }
        // qmllint enable unqualified
    }
}
