import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// Naming a device: one field (at most 40 characters, no counter) whose text, as typed, the sheet closes with on
// Save or Enter; dismissing it gives nothing. The texts come worded from DevicesScreenModel.
SheetPage {
    id: sheet
    objectName: "renameSheet"
    property string title: ""
    property string message: ""
    property string label: ""
    property string text: ""
    property string hint: ""
    property string saveLabel: ""

    implicitHeight: body.implicitHeight
    Component.onCompleted: field.input.forceActiveFocus()

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        message: sheet.message

        AppTextField {
            id: field
            objectName: "device-name"
            width: parent.width
            label: sheet.label
            hint: sheet.hint
            text: sheet.text
            maximumLength: 40
            onSubmitted: sheet.closeWith(field.text)
        }
        actions: [
            AppButton {
                objectName: "renameSave"
                label: sheet.saveLabel
                variant: AppButton.Primary
                handler: () => sheet.closeWith(field.text)
            }
        ]
    }
}
