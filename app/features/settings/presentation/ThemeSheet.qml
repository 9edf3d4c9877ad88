import QtQuick
import Kivora.Settings
import Kivora.L10n

// The look; the sheet stays open and its mark follows the new mode at once.
SheetBody {
    id: sheet
    objectName: "themeSheet"
    signal closeWith(var value)
    signal dismiss()
    property SettingsSheetsModel model: SettingsSheetsModel {}
    title: L10n.strings.theme

    Repeater {
        // Glyphs of the icon font for automatic, light and dark.
        model: [["system", L10n.strings.themeSystem, "\u{F050E}"], ["light", L10n.strings.themeLight, "\u{F05A8}"],
                ["dark", L10n.strings.themeDark, "\u{F0594}"]]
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
