import QtQuick
import Kivora.DebtKernel
import Kivora.Friends
import Kivora.FriendsScreens
import Kivora.Theme
import Kivora.Widgets

// A friend of the list: the tile with "Friends since" (without balances) or the balance lines, and a chevron to
// the end that mirrors right to left.
Item {
    id: cell
    property friendRow row
    property int rowIndex: 0
    property FriendsListTabModel model: null
    implicitHeight: tile.implicitHeight

    UserTile {
        id: tile
        objectName: "friendRow"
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
        selected: cell.row.selected
        heroAvatar: true
        tappable: true
        onTapped: cell.model.tap(cell.rowIndex)
        // The tile's loaders make these, outside this file's context.
        // qmllint disable unqualified
        below: linesComponent
        belowShown: cell.row.hasBalances
        trailing: chevron
        // qmllint enable unqualified
    }

    // The tile's loaders make these, outside this file's context.
    // qmllint disable unqualified
    Component {
        id: linesComponent
        BalanceLines {
            width: parent ? parent.width : 0
            lines: cell.row.lines
        }
    }
    Component {
        id: chevron
        KIcon {
            objectName: "friendChevron"
            size: 18
            color: Theme.colors.onSurfaceVariant
            text: Theme.glyph(Icon.ChevronRight)
            transform: Scale {
                origin.x: 9
                xScale: cell.LayoutMirroring.enabled ? -1 : 1
            }
        }
    }
    // qmllint enable unqualified
}
