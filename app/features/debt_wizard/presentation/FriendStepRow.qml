import QtQuick
import Kivora.DebtWizard
import Kivora.Friends
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One friend to pick: the person's row with a check when chosen, else a chevron.
Item {
    id: cell
    property wizardFriendRow row
    property int rowIndex: 0
    property FriendStepModel model: null
    implicitHeight: tile.implicitHeight

    UserTile {
        id: tile
        objectName: "friendRow-" + cell.row.userId
        width: cell.width
        userId: cell.row.userId
        name: cell.row.name
        username: cell.row.username
        avatarUrl: cell.row.avatarUrl
        isBusiness: cell.row.isBusiness
        isDeleted: cell.row.isDeleted
        deletionDaysLeft: cell.row.deletionDaysLeft
        tappable: true
        // Read as chosen, with no tint.
        Accessible.selected: cell.row.checked
        onTapped: cell.model.pick(cell.row.userId)
        trailing: checked.checked ? checkMark : chevron
    }
    // What the tile's loader shows at its end.
    QtObject {
        id: checked
        readonly property bool checked: cell.row.checked
    }
    Component {
        id: checkMark
        KIcon {
            objectName: "friendChecked"
            size: 22
            color: Theme.colors.primary
            text: Theme.glyph(Icon.CheckCircle)
        }
    }
    Component {
        id: chevron
        KIcon {
            objectName: "friendChevron"
            size: 22
            color: Theme.colors.onSurfaceVariant
            text: Theme.glyph(Icon.ChevronRight)
            transform: Scale { origin.x: 11; xScale: L10n.rightToLeft ? -1 : 1 }
        }
    }
}
