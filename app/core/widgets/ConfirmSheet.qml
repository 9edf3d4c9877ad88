import QtQuick
import Kivora.L10n
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// The yes/no sheet: the confirm button (red when destructive) closes it with true, Cancel with false; being
// dismissed counts as false for the opener. A plain confirmation in the desktop layout also confirms on Enter;
// a destructive one never confirms from the keyboard.
SheetPage {
    id: sheet
    objectName: "confirmSheet"
    property string title: ""
    property string message: ""
    property string confirmLabel: ""
    property bool destructive: true
    property string icon: Theme.glyph(Icon.HelpCircleOutline)
    // The icon points one way (an exit arrow): mirrored in right-to-left layouts.
    property bool mirrorIcon: false
    readonly property bool enterConfirms: !destructive && LayoutMode.isDesktop(Window.width)

    implicitHeight: body.implicitHeight
    Keys.onReturnPressed: event => { if (sheet.enterConfirms) sheet.closeWith(true); else event.accepted = false }
    Keys.onEnterPressed: event => { if (sheet.enterConfirms) sheet.closeWith(true); else event.accepted = false }

    SheetBody {
        id: body
        width: sheet.width
        title: sheet.title
        message: sheet.message
        glyph: sheet.icon
        glyphMirrored: sheet.mirrorIcon && L10n.rightToLeft
        iconColor: sheet.destructive ? Theme.colors.error : Theme.colors.primary
        iconBackground: sheet.destructive ? Theme.kColors.negativeContainer
                                          : Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                                                    Theme.colors.primaryContainer.b, 0.7)
        actions: [
            AppButton {
                objectName: "confirmButton"
                label: sheet.confirmLabel
                variant: sheet.destructive ? AppButton.Danger : AppButton.Primary
                handler: () => sheet.closeWith(true)
            },
            AppButton {
                objectName: "confirmCancel"
                label: L10n.strings.actionCancel
                variant: AppButton.Secondary
                handler: () => sheet.closeWith(false)
            }
        ]
    }
}
