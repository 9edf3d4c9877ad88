import QtQuick
import Kivora.Friends
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets
import Kivora.Reports

// One friend of the picker: a check (several people) or a chevron (one person) at its end.
Item {
    id: cell
    property reportPersonRow row
    property int rowIndex: 0
    property PeoplePickerState pickerState: null
    // The picker's page, which the tap of a single choice closes.
    property SheetPage sheet: null
    implicitHeight: tile.implicitHeight

    UserTile {
        id: tile
        objectName: "peoplePickerRow-" + cell.row.userId
        width: cell.width
        userId: cell.row.userId
        name: cell.row.name
        username: cell.row.username
        avatarUrl: cell.row.avatarUrl
        isBusiness: cell.row.isBusiness
        isDeleted: cell.row.isDeleted
        deletionDaysLeft: cell.row.deletionDaysLeft
        tappable: true
        onTapped: {
            if (cell.pickerState !== null && cell.pickerState.tap(cell.row.userId) && cell.sheet !== null) cell.sheet.closeWith(true)
        }
        trailing: cell.pickerState !== null && !cell.pickerState.multiple ? chevron
                  : cell.row.checked ? checkMark : openMark
    }
    Component {
        id: checkMark
        KIcon {
            objectName: "peoplePickerChecked"
            size: 22
            color: Theme.colors.primary
            text: Theme.glyph(Icon.CheckCircle)
        }
    }
    Component {
        id: openMark
        KIcon {
            objectName: "peoplePickerUnchecked"
            size: 22
            color: Theme.colors.outline
            text: Theme.glyph(Icon.CheckboxBlankCircleOutline)
        }
    }
    Component {
        id: chevron
        KIcon {
            objectName: "peoplePickerChevron"
            size: 22
            color: Theme.colors.onSurfaceVariant
            text: Theme.glyph(Icon.ChevronRight)
            transform: Scale { origin.x: 11; xScale: L10n.rightToLeft ? -1 : 1 }
        }
    }
}
