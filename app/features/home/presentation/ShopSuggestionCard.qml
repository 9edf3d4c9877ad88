import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// "Try shop mode?" on the home screen while the dashboard suggests it and it was not answered on this account.
Rectangle {
    id: card
    objectName: "shopSuggestionCard"
    property bool suggested: false
    property ShopSuggestionCardModel model: ownModel
    visible: model.shown
    radius: 20
    color: Theme.colors.primaryContainer
    implicitHeight: model.shown ? column.implicitHeight + 32 : 0

    ShopSuggestionCardModel {
        id: ownModel
        suggested: card.suggested
    }

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 8
        Row {
            spacing: 8
            KIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 24
                color: Theme.colors.onPrimaryContainer
                text: Theme.glyph(Icon.Cart)
            }
            KText {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.strings.shopSuggestTitle
                style: Theme.text.titleMedium
                weight: Font.Bold
                color: Theme.colors.onPrimaryContainer
            }
        }
        KText {
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.strings.shopSuggestBody
            color: Theme.colors.onPrimaryContainer
        }
        Row {
            width: parent.width
            spacing: 8
            AppButton {
                objectName: "shopSuggestYes"
                width: (parent.width - 8) / 2
                busy: card.model.busy
                label: L10n.strings.shopSuggestYes
                handler: () => card.model.turnOn()
            }
            AppButton {
                objectName: "shopSuggestNo"
                width: (parent.width - 8) / 2
                variant: AppButton.Secondary
                label: L10n.strings.shopSuggestNo
                handler: () => card.model.notNow()
            }
        }
    }
}
