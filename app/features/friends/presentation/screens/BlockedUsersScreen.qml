import QtQuick
import Kivora.Data
import Kivora.FriendsScreens
import Kivora.L10n
import Kivora.Lists
import Kivora.Ui
import Kivora.Widgets
import Kivora.Theme

// "/profile/blocked": the hint above the rows (and above the empty view), then everyone the viewer blocked with
// Unblock.
Page {
    id: screen
    objectName: "blockedUsersScreen"
    property BlockedUsersScreenModel model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    Revalidate {
        keys: screen.revalidateKeys
        current: screen.current
    }

    BlockedUsersScreenModel {
        id: ownModel
        page: screen.pageContext
    }

    Rectangle {
        anchors.fill: parent
        color: UiTheme.background
    }

    PageTopBar {
        id: topBar
        width: parent.width
        title: screen.model.title
        canGoBack: screen.canGoBack
        backName: "blockedUsersBack"
        onBackRequested: screen.backRequested()
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        InfoNote {
            id: hint
            objectName: "blockedUsersHint"
            x: 16
            width: parent.width - 32
            text: screen.model.hint
        }

        PagedListView {
            objectName: "blockedUsersList"
            anchors.top: hint.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            list: screen.model.list
            rowRole: "person"
            // The list's loaders make these, outside this file's context.
            // qmllint disable unqualified
            delegate: Component { BlockedRow { model: screen.model } }
            empty: Component {
                EmptyState {
                    objectName: "blockedUsersEmpty"
                    glyph: Theme.glyph(Icon.Cancel)  // the block mark
                    title: L10n.strings.blockedEmptyTitle
                    message: L10n.strings.blockedEmptyBody
                }
            }
            // qmllint enable unqualified
        }
    }
}
