import QtQuick
import QtQuick.Layouts
import Kivora.FriendsScreens
import Kivora.Theme
import Kivora.L10n
import Kivora.Widgets

// The desktop friends tab: a 380 px pane of the add-friend card, the customers entry, the tabs (the friends list
// selecting) beside a 1 px divider and the chosen friend's profile, made anew for every username.
Item {
    id: friendsView
    objectName: "desktopFriendsView"
    property string initialTab: "friends"
    property var counts: ({})
    property DesktopFriendsViewModel model: ownModel
    readonly property string selectedUsername: model.selectedUsername

    DesktopFriendsViewModel {
        id: ownModel
        initialTab: friendsView.initialTab
    }

    Keys.onEscapePressed: (event) => {
        event.accepted = friendsView.selectedUsername.length > 0
        if (event.accepted) friendsView.model.clear()
    }

    ColumnLayout {
        id: pane
        objectName: "desktopFriendsPane"
        // Anchored, so right to left puts the pane at the start beside the navigation, as the debts view does.
        anchors.left: parent.left
        width: 380
        height: friendsView.height
        spacing: 12
        AddFriendCard {
            Layout.fillWidth: true
            Layout.topMargin: 16
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            onQrRequested: friendsView.model.openMyQr()
        }
        CustomersEntry {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
        }
        SegmentedToggle {
            objectName: "desktopFriendsTabs"
            Layout.preferredWidth: parent.width - 32
            Layout.alignment: Qt.AlignHCenter
            options: [{value: "friends", label: L10n.strings.friendsTabFriends, glyph: ""},
                      {value: "requests", label: L10n.strings.friendsTabRequests, glyph: ""}]
            counts: friendsView.counts
            selected: friendsView.model.currentTab
            onChangeRequested: (value) => friendsView.model.chooseTab(value)
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: friendsView.model.currentTab === "requests" ? 1 : 0
            FriendsListTab {
                objectName: "desktopFriendsList"
                selecting: true
            }
            RequestsTab { objectName: "desktopRequests" }
        }
    }
    Rectangle {
        id: divider
        objectName: "desktopFriendsDivider"
        anchors.left: pane.right
        width: 1
        height: friendsView.height
        color: Theme.kColors.cardBorder
    }
    EmptyState {
        objectName: "desktopPickFriend"
        visible: friendsView.selectedUsername.length === 0
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        glyph: Theme.glyph(Icon.AccountGroup)
        title: friendsView.model.pickTitle
        message: friendsView.model.pickBody
    }
    Repeater {
        // One profile per selected username: another person gets a fresh screen.
        model: friendsView.selectedUsername.length > 0 ? [friendsView.selectedUsername] : []
        // qmllint disable unqualified
        delegate: UserProfileScreen {
            id: profile
            required property string modelData
            objectName: "desktopFriendProfile"
            anchors.left: divider.right
            anchors.right: parent.right
            height: friendsView.height
            Component.onCompleted: {
                profile.model.closable = true
                profile.model.initialProfile = friendsView.model.selectedProfile
                profile.model.username = profile.modelData
            }
            Connections {
                target: profile.model
                function onCloseRequested() { friendsView.model.clear() }
            }
        }
        // qmllint enable unqualified
    }
}
