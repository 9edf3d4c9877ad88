import QtQuick
import Kivora.DebtKernel
import Kivora.Theme
import Kivora.Widgets

// The block at the foot of another person's profile: "Shared debts" with "See all", the balances (or their
// placeholder while they load) and up to five debt cards, or the empty line. Hidden when the person is gone,
// and for someone who is not a friend once it is known they share no debt.
Column {
    id: section
    objectName: "sharedDebtsSection"
    property real userId: 0
    property string name: ""
    property bool isFriend: false

    SharedDebtsSectionModel {
        id: sharedModel
        userId: section.userId
        name: section.name
        isFriend: section.isFriend
    }

    visible: sharedModel.shown
    spacing: 0

    Item {
        width: section.width
        height: Math.max(title.implicitHeight, seeAll.visible ? seeAll.implicitHeight : 0)
        KText {
            id: title
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (seeAll.visible ? seeAll.width + 8 : 0)
            text: sharedModel.title
            style: Theme.text.titleMedium
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        AppButton {
            id: seeAll
            objectName: "sharedDebtsSeeAll"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: sharedModel.showSeeAll
            variant: AppButton.Text
            expand: false
            compact: true
            label: sharedModel.seeAllLabel
            handler: () => sharedModel.seeAll()
        }
    }
    Item { width: 1; height: 8 }
    FriendBalances {
        visible: sharedModel.balances === "cards"
        width: section.width
        cards: sharedModel.balanceCards
    }
    Shimmer {
        objectName: "sharedDebtsBalancesLoading"
        visible: sharedModel.balances === "placeholder"
        width: section.width
        height: 84
        SkeletonBox {
            width: section.width
            height: 84
            radius: 16
        }
    }
    Item { width: 1; height: 12 }
    Repeater {
        model: sharedModel.debts === "cards" ? sharedModel.rows : null
        // qmllint disable unqualified
        delegate: Component { SharedDebtsCard { width: section.width; sectionModel: sharedModel } }
        // qmllint enable unqualified
    }
    KText {
        objectName: "sharedDebtsEmpty"
        visible: sharedModel.debts === "empty"
        width: section.width
        topPadding: 8
        bottomPadding: 8
        text: sharedModel.emptyText
        style: Theme.text.bodyMedium
        color: Theme.colors.onSurfaceVariant
        wrapMode: Text.Wrap
    }
}
