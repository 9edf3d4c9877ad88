pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Receipts
import Kivora.Ui
import Kivora.Widgets

// "PDF language": Kurdish, Arabic, English by their own names, the current one checked; a choice closes with it.
SheetPage {
    id: sheet
    objectName: "pdfLanguageSheet"
    property string current: "ckb"
    implicitHeight: body.implicitHeight

    PdfOptionsModel { id: names }

    SheetBody {
        id: body
        title: L10n.strings.pdfLanguage

        Repeater {
            model: ["ckb", "ar", "en"]
            delegate: ChoiceTile {
                required property string modelData
                objectName: "pdfLanguage_" + modelData
                title: L10n.revision >= 0 ? names.nativeName(modelData) : ""
                selected: modelData === sheet.current
                handler: () => sheet.closeWith(modelData)
            }
        }
    }
}
