import QtQuick
import Kivora.Settings
import Kivora.L10n

// The digit style; the sample digits are part of the labels and never reshaped.
SheetBody {
    id: sheet
    objectName: "numeralsSheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    Connections {
        target: sheet.model
        function onChosen(value) { sheet.closeWith(value) }
    }
    title: L10n.strings.numerals
    message: L10n.strings.numeralsHint

    Repeater {
        model: ["western", "eastern"]
        delegate: ChoiceRow {
            required property var modelData
            objectName: "numerals_" + modelData
            // Read again when the catalog changes.
            label: L10n.strings, sheet.model.numeralsLabel(modelData)
            selected: sheet.model.numerals === modelData
            onPicked: sheet.model.chooseNumerals(modelData)
        }
    }
}
