pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Lists
import Kivora.Ui
import Kivora.Widgets

// The filters sheet: one editor per group (choices, a date range, an amount range); "Apply" closes with the
// cleaned selection, "Clear all" with no filters, dismissal with nothing.
SheetPage {
    id: sheet
    objectName: "filtersSheet"
    property FiltersSheetModel model: null

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: sheet.model ? sheet.model.title : ""

        Repeater {
            model: sheet.model ? sheet.model.groups : []
            delegate: FilterGroupEditor {
                required property filterGroupView modelData
                required property int index
                width: body.width
                group: modelData
                groupIndex: index
                sheetModel: sheet.model
            }
        }

        actions: [
            AppButton {
                objectName: "filtersApply"
                label: sheet.model ? sheet.model.applyLabel : ""
                variant: AppButton.Primary
                handler: () => sheet.closeWith(sheet.model.applied())
            },
            AppButton {
                objectName: "filtersClearAll"
                label: sheet.model ? sheet.model.clearLabel : ""
                variant: AppButton.Text
                handler: () => sheet.closeWith({})
            }
        ]
    }
}
