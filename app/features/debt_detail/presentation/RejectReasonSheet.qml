import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The optional reason before a rejection (at most 500 characters): Reject closes with the text, Cancel with none.
SheetPage {
    id: sheet
    objectName: "rejectReasonSheet"
    property string title: ""
    property string message: ""

    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        message: sheet.message
        glyph: Theme.glyph(Icon.Close)
        iconColor: Theme.colors.error
        iconBackground: Theme.kColors.negativeContainer
        AppTextField {
            id: reason
            objectName: "rejectReason"
            width: parent.width
            label: L10n.strings.rejectReasonOptional
            maximumLength: 500
            focus: true
        }
        actions: [
            AppButton {
                objectName: "rejectConfirm"
                label: L10n.strings.actionReject
                variant: AppButton.Danger
                handler: () => sheet.closeWith(reason.text.trim())
            },
            AppButton {
                objectName: "rejectCancel"
                label: L10n.strings.actionCancel
                variant: AppButton.Secondary
                handler: () => sheet.dismiss()
            }
        ]
    }
}
