pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.People
import Kivora.Theme
import Kivora.Transfers
import Kivora.Widgets

// The transfer as its review reads: who asks, the debt (type, title, reference, what is left and who will owe
// whom), and a note on what accepting does. Always scrollable, so pulling to refresh works on short content.
SafeListView {
    id: list
    objectName: "transferReviewBody"
    required property TransferReviewScreenModel review
    model: 1
    topPadding: 24
    delegate: Column {
        width: list.rowWidth
        spacing: 16
        bottomPadding: 24
        UserAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 72
            name: list.review.requesterName
            avatarUrl: list.review.requesterAvatar
        }
        BadgedNameText {
            x: 8
            width: parent.width - 16
            alignment: Text.AlignHCenter
            style: Theme.text.titleMedium
            sentence: list.review.body
            name: list.review.requesterName
            isBusiness: list.review.requesterBusiness
        }
        Rectangle {
            objectName: "transferReviewDebt"
            width: parent.width
            height: card.implicitHeight + 32
            radius: 16
            color: Theme.kColors.card
            border.color: Theme.kColors.cardBorder
            Column {
                id: card
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                Row {
                    width: parent.width
                    spacing: 12
                    DebtTypeTile {
                        type: list.review.debtType
                        size: 40
                    }
                    Column {
                        width: parent.width - 52
                        anchors.verticalCenter: parent.verticalCenter
                        KText {
                            width: parent.width
                            elide: Text.ElideRight
                            style: Theme.text.titleSmall
                            text: list.review.debtTitle
                        }
                        KText {
                            width: parent.width
                            style: Theme.text.bodySmall
                            color: Theme.colors.onSurfaceVariant
                            text: list.review.reference
                        }
                    }
                }
                AdaptiveMoneyText {
                    width: parent.width
                    amount: list.review.amount
                    currency: list.review.currency
                    size: 1
                    color: list.review.direction === "theyOweMe" ? Theme.kColors.positive
                         : list.review.direction === "iOweThem" ? Theme.kColors.negative
                         : Theme.colors.onSurfaceVariant
                }
                KText {
                    objectName: "transferReviewSentence"
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: Theme.colors.onSurfaceVariant
                    text: list.review.sentence
                }
            }
        }
        InfoNote {
            objectName: "transferReviewNote"
            width: parent.width
            text: list.review.note
        }
    }
}
