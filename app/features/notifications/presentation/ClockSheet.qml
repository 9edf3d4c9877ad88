pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Notifications
import Kivora.Ui
import Kivora.Widgets

// The clock sheet: the title over a grid of three columns of times; the current one selected. A tap closes with
// its clock text; dismissing it chooses nothing.
SheetPage {
    id: sheet
    objectName: "clockSheet"
    property string title
    // clockCell each (clockSheetCells).
    property var cells: []

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: sheet.title

        Grid {
            id: grid
            objectName: "clockGrid"
            width: parent ? parent.width : 320
            columns: 3
            spacing: 8
            readonly property real cellWidth: (width - 2 * spacing) / 3
            Repeater {
                model: sheet.cells
                delegate: TimeChoice {
                    required property clockCell modelData
                    required property int index
                    objectName: "timeChoice_" + modelData.clock
                    width: grid.cellWidth
                    height: grid.cellWidth / 2.4
                    text: modelData.label
                    selected: modelData.selected
                    onClicked: sheet.closeWith(modelData.clock)
                }
            }
        }
    }
}
