pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Ui
import Kivora.Widgets

// The sort picker: one choice per sort option, the current one marked; a tap closes with its value.
SheetPage {
    id: sheet
    objectName: "sortPickerSheet"
    property string title
    property var options: []

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: sheet.title

        Repeater {
            model: sheet.options
            delegate: ChoiceTile {
                required property var modelData
                objectName: "sortOption"
                title: modelData.label
                selected: modelData.selected
                handler: () => sheet.closeWith(modelData.value)
            }
        }
    }
}
