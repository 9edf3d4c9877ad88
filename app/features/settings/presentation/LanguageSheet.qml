pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Settings
import Kivora.L10n

// The language, each choice in its own language whatever the active one.
SheetBody {
    id: sheet
    objectName: "languageSheet"
    property SettingsSheetsModel model: SettingsSheetsModel {}
    Connections {
        target: sheet.model
        function onChosen(value) { sheet.closeWith(value) }
    }
    title: L10n.strings.language

    Repeater {
        model: sheet.model.languageChoices
        delegate: ChoiceRow {
            required property string code
            required label
            required selected
            objectName: "language_" + code
            onPicked: sheet.model.chooseLanguage(code)
        }
    }
}
