import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

// The sheet of a social sign-in that cannot run or did not work: the provider's logo, a title, a message and
// "Close".
SheetPage {
    id: sheet
    objectName: "socialSignInSheet"
    property string glyph: ""
    property string title: ""
    property string message: ""

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        glyph: sheet.glyph
        title: sheet.title
        message: sheet.message
        actions: [
            AppButton {
                objectName: "socialSheetClose"
                label: L10n.strings.actionClose
                variant: AppButton.Secondary
                handler: () => sheet.dismiss()
            }
        ]
    }
}
