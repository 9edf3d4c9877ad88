import QtQuick
import Kivora.Theme

// One row of a paged list and the separator after it (none after the last row). The row component gets the
// row's model object as `row` and its position as `rowIndex` (declare both on its root); with `rowRole`, `row` is
// that role's value instead (a typed row the component declares as its type). Its role for screen readers is its
// own (a list item of the keyboard list); it takes no focus.
// Heights are bindings, not a positioner: a view asks a new row its height at once, and a row that only got it
// at the next polish would read as empty, making the view build every row of the list.
Item {
    id: cell
    objectName: "pagedCell"
    required property int index
    required property var model
    property Component rowComponent: null
    property string rowRole: ""
    property Component separator: null
    property int count: 0
    readonly property bool separated: index < count - 1
    readonly property Item rowItem: rowLoader.item as Item
    // A row kept for reuse is out of the scene until the view gives it its next row.
    ListView.onPooled: visible = false
    ListView.onReused: visible = true
    implicitHeight: rowLoader.height + (separatorLoader.active ? separatorLoader.height : divider.visible ? 1 : 0)

    Loader {
        id: rowLoader
        objectName: "pagedRow"
        width: cell.width
        sourceComponent: cell.rowComponent
        onLoaded: {
            item.row = cell.rowRole.length > 0 ? Qt.binding(() => cell.model[cell.rowRole]) : Qt.binding(() => cell.model)
            item.rowIndex = Qt.binding(() => cell.index)
        }
    }

    Loader {
        id: separatorLoader
        objectName: "pagedSeparator"
        y: rowLoader.height
        width: cell.width
        active: cell.separated && cell.separator !== null
        visible: active
        sourceComponent: cell.separator
    }

    // The default divider: inset 76 at the start and 16 at the end.
    Rectangle {
        id: divider
        objectName: "pagedDivider"
        x: cell.LayoutMirroring.enabled ? 16 : 76
        y: rowLoader.height
        width: cell.width - 92
        height: 1
        visible: cell.separated && cell.separator === null
        color: Theme.colors.outlineVariant
    }
}
