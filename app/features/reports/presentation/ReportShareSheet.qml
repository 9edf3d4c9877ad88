import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// Share: one group of two rows; a row closes the sheet with "pdf" or "csv", dismissing it with nothing.
SheetPage {
    id: sheet
    objectName: "reportShareSheet"
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.reportShare
        glyph: Theme.glyph(Icon.ShareVariant)

        SettingsGroup {
            width: parent.width
            SettingsTile {
                objectName: "reportSharePdf"
                width: parent.width
                glyph: Theme.glyph(Icon.FilePdfBox)
                title: L10n.strings.reportSharePdf
                subtitle: L10n.strings.reportSharePdfHint
                handler: () => sheet.closeWith("pdf")
            }
            SettingsTile {
                objectName: "reportShareCsv"
                width: parent.width
                glyph: Theme.glyph(Icon.FileDocument)
                title: L10n.strings.reportShareCsv
                subtitle: L10n.strings.reportShareCsvHint
                handler: () => sheet.closeWith("csv")
            }
        }
    }
}
