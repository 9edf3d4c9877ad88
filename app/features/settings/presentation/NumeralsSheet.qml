pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

// The digit style; the sample digits are part of the labels and never reshaped.
SheetPage {
    id: sheet
    objectName: "numeralsSheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    Connections {
        target: sheet.model
        function onChosen(value: var): void { sheet.closeWith(value) }
    }
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: L10n.strings.numerals
        message: L10n.strings.numeralsHint

        Repeater {
            model: sheet.model.numeralsChoices
            delegate: ChoiceTile {
                required property string code
                required property string label
                required selected
                objectName: "numerals_" + code
                title: label
                handler: () => sheet.model.chooseNumerals(code)
            }
        }
    }
}
