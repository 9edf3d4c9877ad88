import QtQuick
import Kivora.FriendsScreens
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Ui
import Kivora.Widgets

// "/friends/search": the search field (focused, e-mail keyboard, 300 ms), the exact-match note, then the people
// found, each with its compact relationship button; idle below two letters, an empty view when nobody is found.
Page {
    id: screen
    objectName: "friendSearchScreen"
    property FriendSearchScreenModel model: ownModel
    LayoutMirroring.enabled: L10n.rightToLeft
    LayoutMirroring.childrenInherit: true

    FriendSearchScreenModel {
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
        backName: "friendSearchBack"
        onBackRequested: screen.backRequested()
    }

    ReadingWidth {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Column {
            id: top
            anchors.top: parent.top
            width: parent.width
            spacing: 8
            SearchField {
                id: field
                objectName: "friendSearchField"
                x: 16
                width: parent.width - 32
                hint: screen.model.hint
                emailKeyboard: true
                autofocusField: true
                onSearched: (text) => screen.model.search(text)
            }
            Row {
                objectName: "friendSearchNote"
                x: 20
                spacing: 6
                KIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 16
                    color: Theme.colors.onSurfaceVariant
                    text: Theme.glyph(Icon.InformationOutline)
                }
                KText {
                    width: top.width - 62
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    text: screen.model.exactNote
                }
            }
        }

        PagedListView {
            id: list
            objectName: "friendSearchList"
            anchors.top: top.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            list: screen.model.list
            rowRole: "person"
            // Rows leaving the view take the people coming in: a row binds to its person, its button resets per person.
            reuseRows: true
            // The list's loaders make these, outside this file's context.
            // qmllint disable unqualified
            delegate: Component { SearchResultRow { model: screen.model } }
            idle: Component {
                EmptyState {
                    objectName: "friendSearchIdle"
                    glyph: Theme.glyph(Icon.Magnify)
                    title: L10n.strings.searchIdleTitle
                    message: L10n.strings.searchIdleBody
                }
            }
            empty: Component {
                EmptyState {
                    objectName: "friendSearchNone"
                    glyph: Theme.glyph(Icon.Magnify)
                    title: L10n.strings.searchNoResultsTitle
                    message: L10n.strings.searchNoResultsBody
                }
            }
            // qmllint enable unqualified
        }
    }
}
