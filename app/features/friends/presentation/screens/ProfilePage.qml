import QtQuick
import Kivora.DebtKernel
import Kivora.Friends
import Kivora.FriendsScreens
import Kivora.People
import Kivora.Theme
import Kivora.Widgets

// The body of a person's profile: the 112 avatar, the name, "@username", the deletion notice, the friends-since
// pill, the relationship button (or the deleted note), then the shared debts; pull to refresh.
RefreshWhenDraggable {
    id: body
    objectName: "userProfileBody"
    required property UserProfileScreenModel model
    readonly property profilePageView view: model.view
    refreshAction: () => body.model.refresh()

    Flickable {
        id: flick
        objectName: "userProfileList"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: column
            x: 16
            y: 16
            width: flick.width - 32

            UserAvatar {
                objectName: "userProfileAvatar"
                anchors.horizontalCenter: parent.horizontalCenter
                size: 112
                name: body.view.name
                avatarUrl: body.view.avatarUrl
                isBusiness: body.view.isBusiness
                heroTag: body.view.heroTag
            }
            Item { width: 1; height: 16 }
            UserName {
                objectName: "userProfileName"
                anchors.horizontalCenter: parent.horizontalCenter
                name: body.view.name
                business: body.view.isBusiness
                style: Theme.text.headlineSmall
            }
            KText {
                objectName: "userProfileUsername"
                visible: body.view.username.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                style: Theme.text.bodyLarge
                color: Theme.colors.onSurfaceVariant
                text: "\u2066@" + body.view.username + "\u2069"
            }
            Item { width: 1; height: notice.shown ? 4 : 0 }
            DeletionNotice {
                id: notice
                width: parent.width
                centered: true
                isDeleted: body.view.deleted
                deletionDaysLeft: body.view.deletionDaysLeft
            }
            Item { width: 1; height: pill.visible ? 8 : 0 }
            Pill {
                id: pill
                objectName: "friendsSincePill"
                visible: body.view.friendsSince.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: Theme.glyph(Icon.AccountGroup)
                label: body.view.friendsSince
                foreground: Theme.kColors.positive
                background: Theme.kColors.positiveContainer
            }
            Item { width: 1; height: 24 }
            RelationshipButton {
                objectName: "userProfileButton"
                visible: !body.view.deleted
                width: parent.width
                model: RelationshipButtonModel {
                    id: buttonModel
                    profile: body.model.shownProfile
                    Component.onCompleted: body.model.attach(buttonModel)
                }
            }
            InfoNote {
                objectName: "deletedAccountNote"
                visible: body.view.deleted
                width: parent.width
                text: body.view.deletedNote
            }
            Item { width: 1; height: 24 }
            SharedDebtsSection {
                width: parent.width
                userId: body.view.userId
                name: body.view.name
                isFriend: body.view.friends
            }
        }
    }
}
