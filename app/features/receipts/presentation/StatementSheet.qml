import QtQuick
import Kivora.L10n
import Kivora.Receipts
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// The debt's statement: the PDF language, then Print, Save and Share; it stays open after each.
SheetPage {
    id: sheet
    objectName: "statementSheet"
    property string debtId
    implicitHeight: body.implicitHeight

    StatementSheetState {
        id: state
        debtId: sheet.debtId
    }

    SheetBody {
        id: body
        glyph: Theme.glyph(Icon.Printer)
        title: L10n.strings.statementTitle
        message: L10n.strings.statementBody

        Item {
            width: parent.width
            height: options.implicitHeight
            PdfOptions {
                id: options
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 320)
                language: state.language
                onLanguagePicked: code => state.setLanguage(code)
            }
        }

        actions: [
            AppButton {
                objectName: "statementPrint"
                label: L10n.strings.pdfPrint
                glyph: Theme.glyph(Icon.Printer)
                busy: state.busy
                handler: () => { if (!state.busy) state.print() }
            },
            AppButton {
                objectName: "statementSave"
                label: L10n.strings.pdfSave
                glyph: Theme.glyph(Icon.ContentSave)
                variant: AppButton.Secondary
                handler: state.busy ? null : () => state.save()
            },
            AppButton {
                objectName: "statementShare"
                label: L10n.strings.pdfShare
                glyph: Theme.glyph(Icon.ShareVariant)
                variant: AppButton.Secondary
                handler: state.busy ? null : () => state.share()
            }
        ]
    }
}
