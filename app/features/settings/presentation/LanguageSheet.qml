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
        model: [["ckb", L10n.strings.languageNameCkb], ["ar", L10n.strings.languageNameAr], ["en", L10n.strings.languageNameEn]]
        delegate: ChoiceRow {
            required property var modelData
            objectName: "language_" + modelData[0]
            label: modelData[1]
            selected: sheet.model.language === modelData[0]
            onPicked: sheet.model.chooseLanguage(modelData[0])
        }
    }
}
