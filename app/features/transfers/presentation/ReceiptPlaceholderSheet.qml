import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

// Stand-in for the receive-by-QR sheet until payment by QR arrives: the title and the debt's reference.
SheetPage {
    id: sheet
    objectName: "receiptPlaceholderSheet"
    // The statement sheet, else the receive-by-QR sheet.
    property bool statement: false
    property string reference
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        glyph: sheet.statement ? "\u{F0219}" : "\u{F0432}"
        title: sheet.statement ? L10n.strings.moreStatement : L10n.strings.receiveByQrAction
        message: sheet.reference
        actions: [
            AppButton {
                objectName: "receiptPlaceholderClose"
                label: L10n.strings.actionClose
                variant: AppButton.Text
                handler: () => sheet.closeWith(true)
            }
        ]
    }
}
