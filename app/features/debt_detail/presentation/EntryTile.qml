pragma ComponentBehavior: Bound
import QtQuick
import Kivora.ChangeRequests
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Images
import Kivora.Photos
import Kivora.Theme
import Kivora.Widgets

// One entry: its month heading when it starts a month, then the card: the flow badge, the sentence and meta line,
// the amount with its pill, the "More" button; below, the note, photos, the waiting change request, the reject
// reason and the answer row. Every
// value comes decided from the timeline's row.
Item {
    id: tile
    required property EntriesTimelineModel timeline
    required property string entryId
    required property string heading
    required property bool firstHeading
    required property string sentence
    required property string meta
    required property string note
    required property string amount
    required property color amountColor
    required property string discountLine
    required property string pillLabel
    required property color pillBackground
    required property color pillForeground
    required property bool amended
    required property color cardBackground
    required property color cardBorder
    required property int cardBorderWidth
    required property string flowGlyph
    required property color flowBackground
    required property color flowForeground
    required property list<string> thumbnails
    required property attachmentList attachments
    required property string rejectLine
    required property string waitingText
    required property bool canWithdraw
    required property bool canReject
    required property bool canConfirm
    required property bool hasMenu
    required property changeBannerItem changeBanner
    readonly property bool answers: canWithdraw || canReject || canConfirm

    objectName: "entry_" + entryId
    implicitHeight: headingText.height + card.height + 8

    KText {
        id: headingText
        objectName: "entryMonth"
        visible: tile.heading.length > 0
        width: tile.width
        // By its text, not its visibility: a hidden page or list row would feed its height back into itself.
        height: tile.heading.length > 0 ? implicitHeight : 0
        topPadding: tile.firstHeading ? 0 : 12
        bottomPadding: 8
        style: Theme.text.titleSmall
        color: Theme.colors.onSurfaceVariant
        text: tile.heading
    }

    Rectangle {
        id: card
        objectName: "entryCard"
        y: headingText.height
        width: tile.width
        height: column.implicitHeight + 24
        radius: 16
        color: tile.cardBackground
        border.color: tile.cardBorder
        border.width: tile.cardBorderWidth

        Column {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            Row {
                id: firstRow
                width: parent.width
                spacing: 12
                FlowIcon {
                    glyph: tile.flowGlyph
                    background: tile.flowBackground
                    foreground: tile.flowForeground
                }
                Column {
                    width: firstRow.width - 40 - amountColumn.width - (more.visible ? more.width + 12 : 0) - 24
                    spacing: 2
                    KText {
                        objectName: "entrySentence"
                        width: parent.width
                        style: Theme.text.titleSmall
                        wrapMode: Text.Wrap
                        text: tile.sentence
                    }
                    KText {
                        objectName: "entryMeta"
                        width: parent.width
                        style: Theme.text.bodySmall
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                        text: tile.meta
                    }
                }
                Column {
                    id: amountColumn
                    spacing: 4
                    EntryAmountText {
                        anchors.right: parent.right
                        amount: tile.amount
                        color: tile.amountColor
                        discountLine: tile.discountLine
                        alignEnd: true
                    }
                    EntryStatusPill {
                        anchors.right: parent.right
                        visible: tile.pillLabel.length > 0
                        label: tile.pillLabel
                        glyph: tile.amended ? "\u{F0CB6}" : ""
                        background: tile.pillBackground
                        foreground: tile.pillForeground
                    }
                }
                AppButton {
                    id: more
                    objectName: "entryMore"
                    visible: tile.hasMenu
                    variant: AppButton.Text
                    compact: true
                    expand: false
                    glyph: "\u{F01D9}"
                    label: ""
                    Accessible.name: L10n.strings.moreActions
                    handler: () => tile.timeline.openMenu(tile.entryId)
                }
            }

            Column {
                x: tile.LayoutMirroring.enabled ? 0 : 52
                width: parent.width - 52
                spacing: 8
                KText {
                    objectName: "entryNote"
                    visible: tile.note.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: tile.note
                }
                AttachmentThumbs {
                    width: parent.width
                    attachments: tile.attachments
                    size: 48
                    onExpired: tile.timeline.refreshImages()
                }
                ChangeBanner {
                    objectName: "entryChangeBanner"
                    visible: tile.changeBanner.shown
                    width: parent.width
                    compact: true
                    glyph: tile.changeBanner.glyph
                    first: tile.changeBanner.first
                    second: tile.changeBanner.second
                    button: tile.changeBanner.button
                    buttonLabel: tile.changeBanner.buttonLabel
                    theirTurn: tile.changeBanner.theirTurn
                    onOpenRequested: tile.timeline.openChange(tile.entryId)
                    onCancelRequested: tile.timeline.cancelChange(tile.entryId)
                }
                KText {
                    objectName: "entryRejectLine"
                    visible: tile.rejectLine.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: Theme.kColors.negative
                    text: tile.rejectLine
                }
                Row {
                    id: answerRow
                    objectName: "entryAnswers"
                    visible: tile.answers
                    width: parent.width
                    spacing: 8
                    readonly property int buttons: (tile.canReject ? 1 : 0) + (tile.canConfirm ? 1 : 0)
                    KText {
                        visible: tile.canWithdraw
                        anchors.verticalCenter: parent.verticalCenter
                        width: answerRow.width - withdraw.width - 8
                        wrapMode: Text.Wrap
                        color: Theme.kColors.onWarningContainer
                        text: tile.waitingText
                    }
                    AppButton {
                        id: withdraw
                        objectName: "entryWithdraw"
                        visible: tile.canWithdraw
                        variant: AppButton.Text
                        compact: true
                        expand: false
                        label: L10n.strings.actionWithdraw
                        handler: () => tile.timeline.withdraw(tile.entryId)
                    }
                    AppButton {
                        objectName: "entryReject"
                        visible: tile.canReject
                        width: (answerRow.width - (answerRow.buttons - 1) * 8) / Math.max(1, answerRow.buttons)
                        variant: AppButton.Secondary
                        compact: true
                        label: L10n.strings.actionReject
                        handler: () => tile.timeline.answer(tile.entryId, true)
                    }
                    AppButton {
                        objectName: "entryConfirm"
                        visible: tile.canConfirm
                        width: (answerRow.width - (answerRow.buttons - 1) * 8) / Math.max(1, answerRow.buttons)
                        compact: true
                        glyph: "\u{F012C}"
                        label: L10n.strings.actionConfirm
                        handler: () => tile.timeline.answer(tile.entryId, false)
                    }
                }
            }
        }
    }
}
