import QtQuick
import Kivora.L10n
import Kivora.Routing
import Kivora.Widgets
import Kivora.AccountType

// "/account-type": the account's type must be chosen before anything else. A tap saves it; the route gate moves on
// with the new user record. A refusal shows under the cards, which can then be tapped again.
FormPage {
    id: screen
    objectName: "accountTypeScreen"
    property AccountTypeScreenState model: AccountTypeScreenState {}
    showAppBar: false
    header: Component {
        IconBadge {
            objectName: "accountTypeBadge"
            size: 64
            glyph: AccountTypeGlyphs.personal
        }
    }
    title: L10n.strings.accountTypeTitle
    subtitle: L10n.strings.accountTypeSubtitle

    AccountTypeCards {
        objectName: "accountTypeCards"
        width: parent.width
        savingType: screen.model.savingType
        handler: (type) => screen.model.choose(type)
    }
    Item { width: 1; height: 16 }
    InlineError {
        objectName: "accountTypeError"
        width: parent.width
        message: screen.model.errorText
    }
}
