pragma ComponentBehavior: Bound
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
        model: sheet.model.numeralsChoices
        delegate: ChoiceRow {
            required property string code
            required label
            required selected
            objectName: "numerals_" + code
            onPicked: sheet.model.chooseNumerals(code)
        }
    }
}
