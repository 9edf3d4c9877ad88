import QtQuick
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Widgets
import Kivora.Theme

// No friends to show: why, by the search text; without a search, the way to find friends.
EmptyState {
    id: empty
    property FriendStepModel model: null
    readonly property bool searching: empty.model !== null && empty.model.searching
    objectName: empty.searching ? "friendStepNoMatch" : "friendStepNoFriends"
    glyph: empty.searching ? Theme.glyph(Icon.Magnify) : Theme.glyph(Icon.AccountPlus)
    title: empty.model ? empty.model.emptyTitle : ""
    message: empty.model ? empty.model.emptyBody : ""
    actionLabel: empty.searching ? "" : L10n.strings.findFriends
    action: () => empty.model.findFriends()
}
