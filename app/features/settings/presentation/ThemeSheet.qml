import QtQuick
import Kivora.Settings
import Kivora.L10n

// The look; the sheet stays open and its mark follows the new mode at once.
SheetBody {
    id: sheet
    objectName: "themeSheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    title: L10n.strings.theme

    Repeater {
        // Automatic, light and dark from the icon font we ship: the usual 0xE18C, 0xE472 and 0xE330 belong to an
        // icon font that is not shipped.
        model: [["system", "\u{F050E}"], ["light", "\u{F05A8}"], ["dark", "\u{F0594}"]]
        delegate: ChoiceRow {
            required property var modelData
            objectName: "theme_" + modelData[0]
            label: L10n.strings, sheet.model.themeLabel(modelData[0])
            icon: modelData[1]
            selected: sheet.model.themeMode === modelData[0]
            onPicked: sheet.model.chooseTheme(modelData[0])
        }
    }
}
