pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kivora.Theme
import Kivora.Ui

// The sort picker: one choice per sort option, the current one marked; a tap closes with its value.
SheetPage {
    id: sheet
    objectName: "sortPickerSheet"
    property string title
    property var options: []

    implicitHeight: column.implicitHeight

    // Stand-in until the kit's sheet body and choice tiles land: a title and one row per option.
    Column {
        id: column
        width: sheet.width
        padding: 16
        spacing: 4
        Label {
            text: sheet.title
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.bold: true
            color: Theme.colors.onSurface
            bottomPadding: 8
        }
        Repeater {
            model: sheet.options
            delegate: ItemDelegate {
                id: option
                required property var modelData
                objectName: "sortOption"
                width: column.width - 32
                text: modelData.label
                highlighted: modelData.selected
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: modelData.selected
                contentItem: Row {
                    spacing: 12
                    Label {
                        text: option.modelData.selected ? "\u{F0133}" : "\u{F0130}"
                        font.family: Theme.iconFontFamily
                        font.pixelSize: 20
                        color: option.modelData.selected ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                    }
                    Label {
                        text: option.modelData.label
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: 15
                        color: Theme.colors.onSurface
                    }
                }
                onClicked: sheet.closeWith(modelData.value)
            }
        }
    }
}
