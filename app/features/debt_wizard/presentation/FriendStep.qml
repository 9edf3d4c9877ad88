import QtQuick
import Kivora.DebtWizard
import Kivora.Friends
import Kivora.L10n
import Kivora.Lists
import Kivora.Theme
import Kivora.Widgets

// Who the debt is with: the heading, the card for someone not on Kivora, the search box, then the friends (people
// with a recent debt first); an empty list says why. Outside the wizard a sheet sets the heading and hides the card.
Item {
    id: step
    objectName: "friendStep"
    property alias wizard: model.wizard
    property alias heading: model.heading
    property alias inviteeOffered: model.inviteeOffered
    readonly property FriendStepModel model: model

    FriendStepModel { id: model }

    PagedListView {
        id: list
        objectName: "friendStepList"
        anchors.fill: parent
        list: model.list
        rowRole: "person"
        // The list's loaders make these, outside this file's context.
        // qmllint disable unqualified
        header: Component {
            Column {
                width: list.width
                spacing: 12
                topPadding: 16
                bottomPadding: 8
                KText {
                    objectName: "stepHeading"
                    x: 16
                    width: parent.width - 32
                    wrapMode: Text.Wrap
                    style: Theme.text.headlineSmall
                    text: model.heading
                }
                KText {
                    visible: model.hint.length > 0
                    x: 16
                    width: parent.width - 32
                    wrapMode: Text.Wrap
                    color: Theme.colors.onSurfaceVariant
                    text: model.hint
                }
                InviteeCard {
                    visible: model.inviteeOffered
                    width: parent.width
                    title: model.inviteeTitle
                    chosen: model.inviteeChecked
                    onClicked: model.invitee()
                }
                SearchField {
                    objectName: "friendStepSearch"
                    x: 16
                    width: parent.width - 32
                    hint: L10n.strings.friendsSearchHint
                    debounce: 300
                    onSearched: text => model.search(text)
                }
            }
        }
        delegate: Component {
            Item {
                id: cell
                property wizardFriendRow row
                property int rowIndex: 0
                implicitHeight: tile.implicitHeight
                UserTile {
                    id: tile
                    objectName: "friendRow-" + cell.row.userId
                    width: cell.width
                    userId: cell.row.userId
                    name: cell.row.name
                    username: cell.row.username
                    avatarUrl: cell.row.avatarUrl
                    isBusiness: cell.row.isBusiness
                    isDeleted: cell.row.isDeleted
                    deletionDaysLeft: cell.row.deletionDaysLeft
                    tappable: true
                    onTapped: model.pick(cell.row.userId)
                    trailing: Component {
                        KIcon {
                            objectName: cell.row.checked ? "friendChecked" : "friendChevron"
                            size: 22
                            color: cell.row.checked ? Theme.colors.primary : Theme.colors.onSurfaceVariant
                            text: cell.row.checked ? "\u{F05E0}" : "\u{F0142}"
                            transform: Scale { origin.x: 11; xScale: (!cell.row.checked && L10n.rightToLeft) ? -1 : 1 }
                        }
                    }
                }
            }
        }
        empty: Component {
            EmptyState {
                objectName: model.searching ? "friendStepNoMatch" : "friendStepNoFriends"
                glyph: model.searching ? "\u{F0349}" : "\u{F0014}"
                title: model.emptyTitle
                message: model.emptyBody
                actionLabel: model.emptyFindFriends ? L10n.strings.findFriends : ""
                action: model.emptyFindFriends ? () => model.findFriends() : null
            }
        }
        // qmllint enable unqualified
    }
}
