pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Kivora.Theme
import Kivora.Widgets

// The debts table's column labels; the amount and due cells sort the list (`columns` from the view model:
// [{label, flex, active, arrow}]); a tap, Space or Enter reports the column's index, and the keyboard's column
// shows its ring.
Item {
    id: header
    objectName: "debtsTableHeader"
    property var columns: []
    signal tapped(int column)
    readonly property int columnCount: columns.length
    readonly property real flexUnit: (width - 32 - 12 * Math.max(0, columnCount - 1)) / 20
    // The table's shared column widths (DebtsTableColumns); the flex factors alone without them.
    property var widths: []

    implicitHeight: 16 + 20
    Row {
        x: 16
        y: 8
        spacing: 12
        Repeater {
            // By count: a sort gives a new list of columns, and remade cells would drop the keyboard's column.
            model: header.columnCount
            delegate: T.AbstractButton {
                id: cell
                required property int index
                readonly property var modelData: header.columns[index]
                readonly property bool sortable: index === 3 || index === 5
                objectName: "debtsColumn" + index
                width: header.widths.length > index ? header.widths[index] : header.flexUnit * modelData.flex
                height: 20
                enabled: sortable
                padding: 0
                Accessible.role: sortable ? Accessible.Button : Accessible.ColumnHeader
                Accessible.name: modelData.label
                onClicked: header.tapped(cell.index)
                // Enter sorts as Space does, like every other button of the app.
                Keys.onReturnPressed: header.tapped(cell.index)
                Keys.onEnterPressed: header.tapped(cell.index)
                FocusRing {
                    objectName: "debtsColumnFocus"
                    shown: cell.visualFocus
                    margin: 4
                    baseRadius: 4
                }
                // A template has no content item to defer: the ids inside make it immediate, as wanted.
                contentItem: Row {  // qmllint disable deferred-property-id
                    spacing: 4
                    KText {
                        objectName: "debtsColumnLabel"
                        width: Math.min(implicitWidth, cell.width - (arrow.visible ? 18 : 0))
                        text: cell.modelData.label
                        style: Theme.text.labelMedium
                        weight: Font.Bold
                        color: cell.modelData.active ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    KIcon {
                        id: arrow
                        objectName: "debtsSortArrow"
                        visible: cell.modelData.active
                        text: cell.modelData.arrow
                        size: 14
                        color: Theme.colors.primary
                    }
                }
            }
        }
    }
}
