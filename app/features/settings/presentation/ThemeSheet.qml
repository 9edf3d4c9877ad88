pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

// The look; the sheet stays open and its mark follows the new mode at once.
SheetPage {
    id: sheet
    objectName: "themeSheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: L10n.strings.theme

        Repeater {
            model: sheet.model.themeChoices
            delegate: ChoiceTile {
                required property string code
                required property string label
                required glyph
                required selected
                objectName: "theme_" + code
                title: label
                handler: () => sheet.model.chooseTheme(code)
            }
        }
    }
}
