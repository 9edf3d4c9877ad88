import QtQuick
import Kivora.Growth
import Kivora.L10n
import Kivora.Routing
import Kivora.Widgets
import Kivora.Theme

// "/survey": how the new user heard of Kivora. Six choices, the friend's username only for "A friend", the
// server's refusal under the choices, Continue and Skip at the foot. The session's new user moves the gate on.
FormPage {
    id: screen
    objectName: "acquisitionSurveyScreen"
    property AcquisitionSurveyScreenState model: AcquisitionSurveyScreenState {}
    showAppBar: false
    title: L10n.strings.surveyTitle
    subtitle: L10n.strings.surveySubtitle
    header: Component {
        Item {
            height: 64
            IconBadge {
                objectName: "surveyBadge"
                anchors.left: parent.left
                size: 64
                glyph: Theme.glyph(Icon.Bullhorn)
            }
        }
    }
    onHeaderItemChanged: if (screen.headerItem !== null) screen.headerItem.width = Qt.binding(() => Math.min(screen.width - 32, 520))
    footer: Component { SurveyActions { objectName: "surveyActions" } }
    onFooterItemChanged: if (screen.footerItem !== null) (screen.footerItem as SurveyActions).model = screen.model

    ChoiceTile {
        objectName: "surveyFriend"
        title: L10n.strings.surveyFriend
        glyph: Theme.glyph(Icon.AccountGroup)
        selected: screen.model.chosen === 0
        handler: () => { screen.model.chosen = 0 }
    }
    AppTextField {
        id: friendField
        objectName: "surveyFriendField"
        visible: screen.model.friendShown
        width: parent.width
        label: L10n.strings.surveyFriendLabel
        hint: L10n.strings.surveyFriendHint
        prefixGlyph: Theme.glyph(Icon.Account)
        leftToRight: true
        text: screen.model.friendName
        input.inputMethodHints: Qt.ImhNoAutoUppercase
        onEdited: text => screen.model.friendName = text
        onSubmitted: screen.model.submit()
    }
    Item { visible: friendField.visible; width: 1; height: 8 }
    ChoiceTile {
        objectName: "surveyInstagram"
        title: L10n.strings.surveyInstagram
        glyph: Theme.glyph(Icon.Instagram)
        selected: screen.model.chosen === 1
        handler: () => { screen.model.chosen = 1 }
    }
    ChoiceTile {
        objectName: "surveyFacebook"
        title: L10n.strings.surveyFacebook
        glyph: Theme.glyph(Icon.Facebook)
        selected: screen.model.chosen === 2
        handler: () => { screen.model.chosen = 2 }
    }
    ChoiceTile {
        objectName: "surveyTiktok"
        title: L10n.strings.surveyTiktok
        glyph: Theme.glyph(Icon.MusicNote)
        selected: screen.model.chosen === 3
        handler: () => { screen.model.chosen = 3 }
    }
    ChoiceTile {
        objectName: "surveyShop"
        title: L10n.strings.surveyShop
        glyph: Theme.glyph(Icon.Cart)
        selected: screen.model.chosen === 4
        handler: () => { screen.model.chosen = 4 }
    }
    ChoiceTile {
        objectName: "surveyOther"
        title: L10n.strings.surveyOther
        glyph: Theme.glyph(Icon.DotsHorizontal)
        selected: screen.model.chosen === 5
        handler: () => { screen.model.chosen = 5 }
    }
    InlineError {
        objectName: "surveyError"
        message: screen.model.generalError
    }
}
