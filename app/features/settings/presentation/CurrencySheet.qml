pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

// The default currency, stored on the account; a refusal shows a toast and keeps the sheet open.
SheetPage {
    id: sheet
    objectName: "currencySheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    Connections {
        target: sheet.model
        function onChosen(value: var): void { sheet.closeWith(value) }
    }
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: L10n.strings.displayCurrency
        message: L10n.strings.defaultCurrencyHint

        Repeater {
            model: sheet.model.currencyChoices
            delegate: ChoiceTile {
                required property string code
                required property string label
                required subtitle
                required selected
                objectName: "currency_" + code
                title: label
                handler: () => sheet.model.chooseCurrency(code)
            }
        }
    }
}
