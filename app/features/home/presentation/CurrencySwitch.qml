import QtQuick
import Kivora.L10n
import Kivora.Widgets
import Kivora.DebtKernel
import Kivora.Home

// "IQD" | "USD": the currency of the analytics shown; a choice asks the home screen for it.
SegmentedToggle {
    id: toggle
    objectName: "homeCurrencySwitch"
    property var data_
    property bool hidden: false
    property HomeScreenState model
    options: [{value: "IQD", label: L10n.strings.currencyShortIqd, glyph: ""},
              {value: "USD", label: L10n.strings.currencyShortUsd, glyph: ""}]
    selected: model ? model.analyticsCurrency : ""
    onChangeRequested: (value) => toggle.model.pickCurrency(value)
}
