import QtQuick
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// Stand-in until the receipts feature brings the animated celebration: the check, the title, the sentence and
// the button that closes it.
SheetPage {
    id: sheet
    objectName: "celebrationSheet"
    property string title: ""
    property string message: ""
    property string doneLabel: ""
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        message: sheet.message
        glyph: "\u{F012C}"
        iconColor: Theme.kColors.onPositiveContainer
        iconBackground: Theme.kColors.positiveContainer
        actions: [
            AppButton {
                objectName: "celebrationDone"
                label: sheet.doneLabel
                variant: AppButton.Primary
                handler: () => sheet.closeWith(true)
            }
        ]
    }
}
