pragma ComponentBehavior: Bound
import QtQuick
import Kivora.L10n
import Kivora.Receipts
import Kivora.Shop
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "Shop poster": A5 or A6, the PDF's language, then Print (busy while the PDF comes) or Share.
SheetPage {
    id: sheet
    objectName: "shopPosterSheet"
    property ShopPosterSheetModel model: ownModel
    implicitHeight: body.implicitHeight

    ShopPosterSheetModel { id: ownModel }

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.shopPosterTitle
        // The Latin "QR" isolated: leading a right-to-left sentence it would turn the paragraph left to right.
        message: L10n.strings.shopPosterBody.replace("QR", "\u2066QR\u2069")
        glyph: Theme.glyph(Icon.QrcodeScan)
        SegmentedToggle {
            objectName: "posterFormat"
            width: parent.width
            options: sheet.model.formats
            selected: sheet.model.format
            onChangeRequested: (value) => sheet.model.chooseFormat(value)
        }
        // The PDF's language, as the receipts choose it (no paper here).
        PdfOptions {
            objectName: "posterLanguage"
            width: parent.width
            language: sheet.model.language
            onLanguagePicked: (code) => sheet.model.chooseLanguage(code)
        }
        actions: [
            AppButton {
                objectName: "posterPrint"
                label: L10n.strings.pdfPrint
                busy: sheet.model.busy
                handler: () => sheet.model.print()
            },
            AppButton {
                objectName: "posterShare"
                variant: AppButton.Secondary
                enabled: !sheet.model.busy
                label: L10n.strings.pdfShare
                handler: () => sheet.model.share()
            }
        ]
    }
}
