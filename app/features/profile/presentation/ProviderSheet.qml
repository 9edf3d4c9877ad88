import QtQuick
import Kivora.Ui
import Kivora.Widgets

// The Google or Apple sheet of the profile: the row's icon, its name, whether signing in with it works, "Close".
// The texts come worded from ProfileScreenModel.
SheetPage {
    id: sheet
    objectName: "providerSheet"
    property string glyph: ""
    property string title: ""
    property string message: ""
    property string closeLabel: ""
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        glyph: sheet.glyph
        title: sheet.title
        message: sheet.message
        actions: [
            AppButton {
                objectName: "providerSheetClose"
                label: sheet.closeLabel
                variant: AppButton.Text
                handler: () => sheet.dismiss()
            }
        ]
    }
}
