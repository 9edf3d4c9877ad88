import QtQuick
import QtQuick.Templates as T
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// One item that waits for the user's answer, from plain inputs: the type's tile, the title and subtitle (two
// lines at most), the amount (compact when short of room), a detail line, and either "Review" or Reject and
// Accept. Amber-bordered as waiting; a tap anywhere runs the open action.
T.AbstractButton {
    id: card
    objectName: "waitingCard"
    property string type: "oneTime"
    property string title: ""
    property string subtitle: ""
    property bool hasAmount: false
    property real amount: 0
    property string currency: ""
    property color amountColor: Theme.colors.onSurface
    property string detail: ""
    // What screen readers hear (the view model joins title and subtitle).
    property string accessibleName: ""
    property bool canAccept: false
    property bool canReject: false
    property bool review: false
    signal opened()
    signal accepted()
    signal rejected()
    signal reviewed()

    readonly property int answerButtons: (canAccept ? 1 : 0) + (canReject ? 1 : 0)
    implicitWidth: 320
    implicitHeight: column.implicitHeight + 32
    padding: 0
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Keys.onReturnPressed: card.opened()
    Keys.onEnterPressed: card.opened()
    onClicked: card.opened()
    Behavior on implicitHeight { NumberAnimation { duration: 200 } }
    background: Rectangle {
        radius: 24
        color: Theme.kColors.card
        border.width: 1.5
        border.color: Theme.kColors.warning
        Behavior on color { ColorAnimation { duration: 200 } }
        FocusRing {
            shown: card.visualFocus
            baseRadius: 24
        }
    }
    // A template has no content item to defer: the ids inside make it immediate, as wanted.
    contentItem: Item {  // qmllint disable deferred-property-id
        Column {
            id: column
            x: 16
            y: 16
            width: card.width - 32
            spacing: 0
            Row {
                width: parent.width
                spacing: 12
                DebtTypeTile {
                    id: tile
                    type: card.type
                    size: 40
                }
                Column {
                    width: parent.width - tile.width - 12
                    spacing: 2
                    KText {
                        objectName: "waitingCardTitle"
                        width: parent.width
                        text: card.title
                        style: Theme.text.titleSmall
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    KText {
                        objectName: "waitingCardSubtitle"
                        width: parent.width
                        text: card.subtitle
                        style: Theme.text.bodySmall
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                    }
                }
            }
            Item { width: 1; height: card.hasAmount ? 12 : 0 }
            AdaptiveMoneyText {
                objectName: "waitingCardAmount"
                visible: card.hasAmount
                width: parent.width
                size: 1
                amount: card.amount
                currency: card.currency
                color: card.amountColor
            }
            Item { width: 1; height: card.detail.length > 0 ? 8 : 0 }
            KText {
                objectName: "waitingCardDetail"
                visible: card.detail.length > 0
                width: parent.width
                text: card.detail
                style: Theme.text.bodyMedium
                color: Theme.colors.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: card.review || card.answerButtons > 0 ? 12 : 0 }
            AppButton {
                objectName: "waitingCardReview"
                visible: card.review
                width: parent.width
                compact: true
                label: L10n.strings.reviewAction
                glyph: Theme.glyph(Icon.ChevronRight)
                mirrorGlyph: true
                handler: () => card.reviewed()
            }
            Row {
                visible: !card.review && card.answerButtons > 0
                width: parent.width
                spacing: 12
                AppButton {
                    objectName: "waitingCardReject"
                    visible: card.canReject
                    width: (parent.width - (card.answerButtons - 1) * 12) / Math.max(1, card.answerButtons)
                    variant: AppButton.Secondary
                    compact: true
                    label: L10n.strings.rejectAction
                    handler: () => card.rejected()
                }
                AppButton {
                    objectName: "waitingCardAccept"
                    visible: card.canAccept
                    width: (parent.width - (card.answerButtons - 1) * 12) / Math.max(1, card.answerButtons)
                    compact: true
                    glyph: Theme.glyph(Icon.Check)
                    label: L10n.strings.acceptAction
                    handler: () => card.accepted()
                }
            }
        }
    }
}
