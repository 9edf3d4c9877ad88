import QtQuick
import Kivora.Settings
import Kivora.L10n

// The digit style; the sample digits are part of the labels and never reshaped.
SheetBody {
    id: sheet
    objectName: "numeralsSheet"
    signal closeWith(var value)
    signal dismiss()
    property SettingsSheetsModel model: SettingsSheetsModel {}
    title: L10n.strings.numerals
    message: L10n.strings.numeralsHint

    Repeater {
        model: [["western", L10n.strings.numeralsWestern + " (123)"],
                ["eastern", L10n.strings.numeralsEastern + " (\u0661\u0662\u0663)"]]
        delegate: ChoiceRow {
            required property var modelData
            objectName: "numerals_" + modelData[0]
            label: modelData[1]
            selected: sheet.model.numerals === modelData[0]
            onPicked: sheet.model.chooseNumerals(modelData[0]).then(() => sheet.closeWith(modelData[0]))
        }
    }
}
