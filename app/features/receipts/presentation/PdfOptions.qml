import QtQuick
import Kivora.L10n
import Kivora.Receipts
import Kivora.Theme
import Kivora.Widgets

// The PDF's paper format (when one is given: A4 or 80 mm) and a chip with the PDF language's own name that opens
// the language sheet. Holds no state: every choice goes to the owner.
Column {
    id: options
    objectName: "pdfOptions"
    // "a4", "80mm", or empty for the language alone.
    property string format: ""
    property string language: "ckb"
    signal formatPicked(string format)
    signal languagePicked(string language)
    spacing: 12

    PdfOptionsModel {
        id: model
        onLanguageChosen: code => options.languagePicked(code)
    }

    SegmentedToggle {
        objectName: "pdfFormat"
        visible: options.format.length > 0
        width: options.width
        options: [{value: "a4", label: L10n.strings.pdfA4, glyph: ""}, {value: "80mm", label: L10n.strings.pdfRoll, glyph: ""}]
        selected: options.format
        onChangeRequested: value => options.formatPicked(value)
    }
    ChoicePill {
        objectName: "pdfLanguageChip"
        // Under the format at the start; alone, centred.
        anchors.left: options.format.length > 0 ? parent.left : undefined
        anchors.horizontalCenter: options.format.length > 0 ? undefined : parent.horizontalCenter
        glyph: Theme.glyph(Icon.Translate)
        label: L10n.revision >= 0 ? model.nativeName(options.language) : ""
        handler: () => model.pickLanguage(options.language)
    }
}
