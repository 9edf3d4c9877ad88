import QtQuick
import Kivora.Friends
import Kivora.FriendsScreens

// One person of a people list as a UserTile, with the row's trailing control.
Item {
    id: cell
    property personRow row
    property int rowIndex: 0
    property Component trailing: null
    property bool heroAvatar: false
    property bool tappable: false
    signal tapped()
    implicitHeight: tile.implicitHeight

    UserTile {
        id: tile
        width: cell.width
        height: implicitHeight
        userId: cell.row.userId
        name: cell.row.name
        username: cell.row.username
        avatarUrl: cell.row.avatarUrl
        isBusiness: cell.row.isBusiness
        isDeleted: cell.row.isDeleted
        deletionDaysLeft: cell.row.deletionDaysLeft
        subtitle: cell.row.subtitle
        trailing: cell.trailing
        stackTrailing: true
        heroAvatar: cell.heroAvatar
        tappable: cell.tappable
        onTapped: cell.tapped()
    }
}
