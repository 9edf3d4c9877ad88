import QtQuick
import Kivora.Widgets
import Kivora.Shell
import Kivora.Theme

// The compact language switch: the language icon and the current language's own name; opens the language sheet.
AppButton {
    id: button
    objectName: "languageButton"
    LanguageButtonModel { id: state }
    variant: AppButton.Text
    expand: false
    glyph: Theme.glyph(Icon.Translate)
    label: state.label
    handler: () => state.open()
}
