import QtQuick
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// The person step's head over its list: the heading, the hint, the card for someone not on Kivora and the search.
Column {
    id: head
    property FriendStepModel model: null
    width: parent ? parent.width : 0
    spacing: 12
    topPadding: 16
    bottomPadding: 8
    KText {
        objectName: "stepHeading"
        x: 16
        width: head.width - 32
        wrapMode: Text.Wrap
        style: Theme.text.headlineSmall
        text: head.model ? head.model.heading : ""
    }
    KText {
        visible: head.model !== null && head.model.hint.length > 0
        x: 16
        width: head.width - 32
        wrapMode: Text.Wrap
        color: Theme.colors.onSurfaceVariant
        text: head.model ? head.model.hint : ""
    }
    InviteeCard {
        visible: head.model !== null && head.model.inviteeOffered
        width: head.width
        title: head.model ? head.model.inviteeTitle : ""
        chosen: head.model !== null && head.model.inviteeChecked
        onClicked: head.model.invitee()
    }
    SearchField {
        objectName: "friendStepSearch"
        x: 16
        width: head.width - 32
        hint: L10n.strings.friendsSearchHint
        debounce: 300
        onSearched: text => head.model.search(text)
    }
}
