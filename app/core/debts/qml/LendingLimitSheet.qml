import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The user's own lending limit: how many places are in use, a hint, and one Close; no upgrade.
SheetPage {
    id: sheet
    objectName: "lendingLimitSheet"
    property string message: ""
    implicitHeight: body.implicitHeight

    SheetBody {
        id: body
        width: sheet.width
        title: L10n.strings.lendingLimitTitle
        message: sheet.message
        glyph: Theme.glyph(Icon.AlertOutline)
        iconColor: Theme.kColors.onWarningContainer
        iconBackground: Theme.kColors.warningContainer
        KText {
            objectName: "lendingLimitHint"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: L10n.strings.lendingLimitHint
            color: Theme.colors.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        actions: [
            AppButton {
                objectName: "lendingLimitClose"
                label: L10n.strings.actionClose
                variant: AppButton.Secondary
                handler: () => sheet.closeWith(true)
            }
        ]
    }
}
