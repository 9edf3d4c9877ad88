pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kivora.Lists
import Kivora.Theme
import Kivora.Ui

// The filters sheet: one editor per group (choices, a date range, an amount range); "Apply" closes with the
// cleaned selection, "Clear all" with no filters, dismissal with nothing.
SheetPage {
    id: sheet
    objectName: "filtersSheet"
    property FiltersSheetModel model: null

    implicitHeight: column.implicitHeight

    // Stand-in until the kit's sheet body and buttons land: the same parts in plain controls.
    Column {
        id: column
        width: sheet.width
        padding: 16
        spacing: 0
        Label {
            text: sheet.model ? sheet.model.title : ""
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.bold: true
            color: Theme.colors.onSurface
            bottomPadding: 16
        }
        Repeater {
            model: sheet.model ? sheet.model.groups : []
            delegate: FilterGroupEditor {
                required property var modelData
                required property int index
                width: column.width - 32
                group: modelData
                groupIndex: index
                sheetModel: sheet.model
            }
        }
        Row {
            spacing: 8
            topPadding: 8
            Button {
                objectName: "filtersApply"
                text: sheet.model ? sheet.model.applyLabel : ""
                highlighted: true
                Accessible.name: text
                onClicked: sheet.closeWith(sheet.model.applied())
            }
            Button {
                objectName: "filtersClearAll"
                text: sheet.model ? sheet.model.clearLabel : ""
                flat: true
                Accessible.name: text
                onClicked: sheet.closeWith({})
            }
        }
    }
}
