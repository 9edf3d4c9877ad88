import QtQuick
import Kivora.L10n
import Kivora.Ui
import Kivora.Widgets

// Stand-in until the invitation's own rename: the invited person's name in one field; Save closes with it.
SheetPage {
    id: sheet
    objectName: "renameInviteeSheet"
    property string name: ""
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.renameInviteeAction
        AppTextField {
            id: nameField
            objectName: "renameInviteeName"
            width: parent.width
            label: L10n.strings.fieldName
            text: sheet.name
            maximumLength: 100
            focus: true
            Keys.onReturnPressed: sheet.closeWith(nameField.text)
        }
        actions: [
            AppButton {
                objectName: "renameInviteeSave"
                label: L10n.strings.actionSave
                handler: () => sheet.closeWith(nameField.text)
            }
        ]
    }
}
