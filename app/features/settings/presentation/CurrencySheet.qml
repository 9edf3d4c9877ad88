import QtQuick
import Kivora.Settings
import Kivora.L10n

// The default currency, stored on the account; a refusal shows a toast and keeps the sheet open.
SheetBody {
    id: sheet
    objectName: "currencySheet"
    signal closeWith(var value)
    signal dismiss()
    signal failed(string text)
    property SettingsSheetsModel model: SettingsSheetsModel {}
    title: L10n.strings.displayCurrency
    message: L10n.strings.defaultCurrencyHint

    Repeater {
        model: [["USD", L10n.strings.currencyUsd], ["IQD", L10n.strings.currencyIqd]]
        delegate: ChoiceRow {
            required property var modelData
            objectName: "currency_" + modelData[0]
            label: modelData[1]
            subtitle: modelData[0]
            selected: sheet.model.signedIn && sheet.model.displayCurrency === modelData[0]
            onPicked: sheet.model.chooseCurrency(modelData[0]).then(error => {
                if (error.length === 0) sheet.closeWith(modelData[0]);
                else sheet.failed(error === "errorUnknown" ? L10n.strings.errorUnknown : error);
            })
        }
    }
}
