import QtQuick
import Kivora.Receipts
import Kivora.Theme
import Kivora.Widgets
import Kivora.Reports

// Under a report with content: "Made on" with the time the server made it, and the files' language chip.
Item {
    id: foot
    property ReportScreenState model: null
    readonly property bool shown: foot.model !== null && foot.model.hasContent
    height: foot.shown ? footerRow.height + 16 : 0
    visible: foot.shown

    Row {
        id: footerRow
        objectName: "reportFooter"
        y: 16
        width: foot.width
        spacing: 12
        KText {
            objectName: "reportMadeOn"
            width: footerRow.width - languageChip.width - footerRow.spacing
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.bodySmall
            color: Theme.colors.onSurfaceVariant
            textFormat: Text.PlainText
            text: foot.model !== null ? foot.model.madeOn : ""
        }
        PdfOptions {
            id: languageChip
            width: implicitWidth
            language: foot.model !== null ? foot.model.language : "ckb"
            onLanguagePicked: code => foot.model.setLanguage(code)
        }
    }
}
