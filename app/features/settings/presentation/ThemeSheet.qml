import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Ui

// The look; the sheet stays open and its mark follows the new mode at once.
SheetBody {
    id: sheet
    objectName: "themeSheet"
    signal closeWith(var value)
    signal dismiss()
    property SettingsSheetsModel model: SettingsSheetsModel {}
    title: L10n.strings.theme

    Repeater {
        model: [["system", L10n.strings.themeSystem, "\uE18C"], ["light", L10n.strings.themeLight, "\uE472"],
                ["dark", L10n.strings.themeDark, "\uE330"]]
        delegate: ChoiceRow {
            required property var modelData
            objectName: "theme_" + modelData[0]
            label: modelData[1]
            icon: modelData[2]
            selected: sheet.model.themeMode === modelData[0]
            onPicked: sheet.model.chooseTheme(modelData[0])
        }
    }
}
