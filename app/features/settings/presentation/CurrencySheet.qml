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
        function onRefused(text) { sheet.failed(text) }
    }
    title: L10n.strings.displayCurrency
    message: L10n.strings.defaultCurrencyHint

    Repeater {
        model: ["USD", "IQD"]
        delegate: ChoiceRow {
            required property var modelData
            objectName: "currency_" + modelData
            label: L10n.strings, sheet.model.currencyLabel(modelData)
            subtitle: modelData
            selected: sheet.model.signedIn && sheet.model.displayCurrency === modelData
            onPicked: sheet.model.chooseCurrency(modelData)
        }
    }
}
