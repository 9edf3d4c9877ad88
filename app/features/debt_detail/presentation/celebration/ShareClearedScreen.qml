import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Routing
import Kivora.Theme
import Kivora.Widgets

// "/share/cleared": the cleared-debt card (at most 300 wide) with its hint, and "Share", which hands a picture of
// the card to the system share.
FormPage {
    id: screen
    objectName: "shareClearedScreen"
    property ShareClearedScreenModel model: ownModel
    readonly property Item cardItem: card
    showAppBar: true
    appBarTitle: L10n.strings.shareClearedTitle

    ShareClearedScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Item {
        width: parent.width
        height: card.height
        ClearedCard {
            id: card
            objectName: "clearedCard"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 300)
            webHost: screen.model.webHost
        }
    }
    KText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        style: Theme.text.bodySmall
        color: Theme.colors.onSurfaceVariant
        text: L10n.strings.shareClearedHint
    }

    // The footer's button follows the screen (its component cannot reach this file's ids).
    onFooterItemChanged: if (screen.footerItem !== null) screen.bindFooter(screen.footerItem as AppButton)
    function bindFooter(button: AppButton): void {
        button.busy = Qt.binding(() => screen.model.busy)
        button.handler = () => { if (!screen.model.busy) screen.model.share(screen.cardItem) }
    }
    footer: Component {
        AppButton {
            objectName: "shareClearedShare"
            label: L10n.strings.celebrateShare
            glyph: Theme.glyph(Icon.ShareVariant)
        }
    }
}
