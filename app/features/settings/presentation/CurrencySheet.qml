pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Settings
import Kivora.L10n

// The default currency, stored on the account; a refusal shows a toast and keeps the sheet open.
SheetBody {
    id: sheet
    objectName: "currencySheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    Connections {
        target: sheet.model
        function onChosen(value) { sheet.closeWith(value) }
    }
    title: L10n.strings.displayCurrency
    message: L10n.strings.defaultCurrencyHint

    Repeater {
        model: sheet.model.currencyChoices
        delegate: ChoiceRow {
            required property string code
            required label
            required subtitle
            required selected
            objectName: "currency_" + code
            onPicked: sheet.model.chooseCurrency(code)
        }
    }
}
