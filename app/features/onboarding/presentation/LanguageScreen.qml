import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Widgets
import Kivora.Onboarding
import Kivora.Theme

// The first-run language choice: a tap switches the app at once; Continue confirms the shown language.
FormPage {
    id: screen
    objectName: "languageScreen"
    property LanguageScreenState model: LanguageScreenState {}
    title: L10n.strings.languageTitle
    subtitle: L10n.strings.languageSubtitle
    // 32 below the top: the page's column begins 16 down.
    header: Component {
        Item {
            width: logo.width
            height: logo.height + 16
            BrandLogo {
                id: logo
                objectName: "languageLogo"
                y: 16
                size: 56
            }
        }
    }
    // The footer's button follows the screen (its component cannot reach this file's ids).
    onFooterItemChanged: {
        const button = screen.footerItem as AppButton;
        if (button === null) return;
        button.label = Qt.binding(() => L10n.strings.actionContinue);
        button.handler = () => screen.model.proceed();
    }
    footer: Component {
        AppButton {
            objectName: "languageContinue"
            glyph: Theme.glyph(Icon.ArrowRight)  // arrow to the end
            mirrorGlyph: true
        }
    }

    // A choice makes the tiles anew (in the new language): the keyboard stays on the chosen one.
    property string keyboardOn: ""
    Repeater {
        model: screen.model.choices
        onItemAdded: (index, item) => {
            const tile = item as ChoiceTile
            if (tile !== null && tile.objectName === "language_" + screen.keyboardOn) tile.forceActiveFocus()
        }
        ChoiceTile {
            id: choice
            required property languageChoice modelData
            objectName: "language_" + modelData.code
            width: parent.width
            title: modelData.title
            selected: modelData.selected
            handler: () => {
                screen.keyboardOn = choice.activeFocus ? choice.modelData.code : ""
                screen.model.choose(choice.modelData.code)
            }
        }
    }
}
