pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Settings
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

// The language, each choice in its own language whatever the active one.
SheetPage {
    id: sheet
    objectName: "languageSheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    Connections {
        target: sheet.model
        function onChosen(value: var): void { sheet.closeWith(value) }
    }
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        title: L10n.strings.language

        Repeater {
            model: sheet.model.languageChoices
            delegate: ChoiceTile {
                required property string code
                required property string label
                required selected
                objectName: "language_" + code
                title: label
                handler: () => sheet.model.chooseLanguage(code)
            }
        }
    }
}
