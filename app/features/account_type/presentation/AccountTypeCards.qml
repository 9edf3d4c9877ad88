import QtQuick
import Kivora.L10n
import Kivora.AccountType

// The personal card and, 12 below, the business card. While a type is saved its card shows the ring and neither
// card reacts; otherwise a tap hands the card's type ("personal" or "business") to the handler.
Column {
    id: cards
    property string savingType: ""
    property var handler: null
    readonly property bool saving: savingType.length > 0

    width: parent ? parent.width : 320
    spacing: 12

    function pick(type: string): void {
        const run = cards.handler;
        if (typeof run === "function") run(type);
    }

    AccountTypeCard {
        objectName: "accountTypePersonal"
        width: cards.width
        glyph: AccountTypeGlyphs.personal
        title: L10n.strings.accountTypePersonal
        hint: L10n.strings.accountTypePersonalHint
        busy: cards.savingType === "personal"
        handler: cards.saving ? null : () => cards.pick("personal")
    }
    AccountTypeCard {
        objectName: "accountTypeBusiness"
        width: cards.width
        glyph: AccountTypeGlyphs.business
        title: L10n.strings.accountTypeBusiness
        hint: L10n.strings.accountTypeBusinessHint
        busy: cards.savingType === "business"
        handler: cards.saving ? null : () => cards.pick("business")
    }
}
