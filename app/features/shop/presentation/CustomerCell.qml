import QtQuick
import Kivora.DebtKernel
import Kivora.Friends
import Kivora.Shop
import Kivora.Theme
import Kivora.Widgets

// A customer: the tile with the last activity and a small chevron, the balance lines below when there are any.
Item {
    id: cell
    property customerRow row
    property int rowIndex: 0
    property CustomersScreenModel model: null
    implicitHeight: tile.implicitHeight

    UserTile {
        id: tile
        objectName: "customerRow"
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
        heroAvatar: true
        tappable: true
        onTapped: cell.model.open(cell.rowIndex)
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
            size: 16
            color: Theme.colors.onSurfaceVariant
            text: Theme.glyph(Icon.ChevronRight)
            transform: Scale {
                origin.x: 8
                xScale: cell.LayoutMirroring.enabled ? -1 : 1
            }
        }
    }
    // qmllint enable unqualified
}
