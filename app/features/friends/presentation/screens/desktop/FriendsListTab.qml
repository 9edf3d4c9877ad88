import QtQuick
import Kivora.FriendsScreens
import Kivora.Lists
import Kivora.Widgets
import Kivora.Theme

// The friends, searchable and sorted by name, newest or oldest: rows open the profile (or, on the desktop,
// select the friend); nothing found, or no friends yet with "Add friend".
Item {
    id: tab
    objectName: "friendsListTab"
    property FriendsListTabModel model: ownModel
    property bool selecting: false
    readonly property alias view: list.view

    FriendsListTabModel {
        id: ownModel
        selecting: tab.selecting
    }

    PagedListView {
        id: list
        objectName: "friendsList"
        anchors.fill: parent
        list: tab.model.list
        rowRole: "friendRow"
        // Rows leaving the view take the friends coming in: a row binds all it shows to its friend.
        reuseRows: true
        onRowActivated: (index) => tab.model.tap(index)
        // The list's loaders make these, outside this file's context.
        // qmllint disable unqualified
        header: Component {
            Item {
                implicitHeight: bar.implicitHeight + 8
                FilterBar {
                    id: bar
                    objectName: "friendsFilterBar"
                    x: 16
                    width: parent.width - 32
                    model: tab.model.filterBar
                }
            }
        }
        delegate: Component { FriendCell { model: tab.model } }
        empty: Component {
            EmptyState {
                objectName: "friendsEmpty"
                glyph: Theme.glyph(Icon.AccountGroup)
                title: tab.model.emptyTitle
                message: tab.model.emptyBody
                actionLabel: tab.model.emptyAction
                action: tab.model.searching ? null : () => tab.model.addFriend()
            }
        }
        // qmllint enable unqualified
    }
}
