pragma ComponentBehavior: Bound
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
        model: sheet.model.themeChoices
        delegate: ChoiceRow {
            required property string code
            required label
            required glyph
            required selected
            objectName: "theme_" + code
            onPicked: sheet.model.chooseTheme(code)
        }
    }
}
