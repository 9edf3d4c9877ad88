import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The other party reached their limit: the explanation and one Close.
SheetPage {
    id: sheet
    objectName: "otherLendingLimitSheet"
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.otherLendingLimitTitle
        message: L10n.strings.otherLendingLimitBody
        glyph: Theme.glyph(Icon.AccountGroup)
        actions: [
            AppButton {
                objectName: "otherLendingLimitClose"
                label: L10n.strings.actionClose
                variant: AppButton.Secondary
                handler: () => sheet.closeWith(true)
            }
        ]
    }
}
