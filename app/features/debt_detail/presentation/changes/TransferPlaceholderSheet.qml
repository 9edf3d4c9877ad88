import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

// Stand-in for the transfer sheet until the debt's moves arrive: the title and the debt's reference.
SheetPage {
    id: sheet
    objectName: "transferPlaceholderSheet"
    property string reference
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        glyph: "\u{F0CE1}"
        title: L10n.strings.transferAction
        message: sheet.reference
        actions: [
            AppButton {
                objectName: "transferPlaceholderClose"
                label: L10n.strings.actionClose
                variant: AppButton.Text
                handler: () => sheet.closeWith(true)
            }
        ]
    }
}
