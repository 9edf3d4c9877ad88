pragma ComponentBehavior: Bound
import QtQuick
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
    required property attachmentList attachments
    required property string rejectLine
    required property string waitingText
    required property bool canWithdraw
    required property bool canReject
    required property bool canConfirm
    required property bool hasMenu
    required property changeBannerItem changeBanner
    required property string accessibleName
    readonly property bool answers: canWithdraw || canReject || canConfirm

    objectName: "entry_" + entryId
    // The sentence and the meta line wrap in the room the amount column leaves them, and a reused row gets its
    // texts and its amount one after the other: they take their texts once the row is made or reused, so each is
    // laid out once, at its final width, instead of once per value that moves it.
    property bool settled: false
    Component.onCompleted: settled = true
    // A row kept for reuse is out of the scene until the view gives it its next row.
    ListView.onPooled: {
        visible = false
        settled = false
    }
    ListView.onReused: {
        settled = true
        visible = true
    }
    // Out of the list's view the row's accessible parts are transparent (the rule of WidgetRules.rowInView, written
    // out: every row of the view evaluates it in every frame of a scroll); its parent is the view's content item,
    // which stands at minus the view's offset.
    readonly property bool inView: ListView.view === null || parent === null
                                   || (y + height > -parent.y && y < -parent.y + ListView.view.height)
    // A row of the debt page's list, in the page's column (720 at most, 16 from the edges, centred).
    width: ListView.view !== null ? Math.min(ListView.view.width - 32, 720) : 0
    x: ListView.view !== null ? (ListView.view.width - width) / 2 : 0
    // By its text, not its visibility: a hidden page or list row would feed its height back into itself. The
    // heading's own height stays its text's: a height set on a text that a reused row gives a new heading
    // lays it out again inside that very binding.
    readonly property real headingHeight: heading.length > 0 ? headingText.implicitHeight : 0
    implicitHeight: headingHeight + card.height + 8

    KText {
        id: headingText
        objectName: "entryMonth"
        visible: tile.heading.length > 0
        width: tile.width
        topPadding: tile.firstHeading ? 0 : 12
        bottomPadding: 8
        style: Theme.text.titleSmall
        color: Theme.colors.onSurfaceVariant
        text: tile.heading
        Accessible.role: Accessible.Heading
        Accessible.name: tile.heading
        opacity: tile.inView ? 1 : 0
    }

    // One list item for screen readers, read as the card's sentence; its buttons stay reachable inside it.
    Rectangle {
        id: card
        objectName: "entryCard"
        Accessible.role: Accessible.ListItem
        Accessible.name: tile.accessibleName
        opacity: tile.inView ? 1 : 0
        y: tile.headingHeight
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
                    // By the row's values, not by visibility: a pooled row is hidden.
                    width: firstRow.width - 40 - amountColumn.width - (tile.hasMenu ? more.width + 12 : 0) - 24
                    spacing: 2
                    KText {
                        objectName: "entrySentence"
                        width: parent.width
                        style: Theme.text.titleSmall
                        wrapMode: Text.Wrap
                        text: tile.settled ? tile.sentence : ""
                    }
                    KText {
                        objectName: "entryMeta"
                        width: parent.width
                        style: Theme.text.bodySmall
                        color: Theme.colors.onSurfaceVariant
                        wrapMode: Text.Wrap
                        text: tile.settled ? tile.meta : ""
                    }
                }
                Column {
                    id: amountColumn
                    // Its width from its texts' own, as soon as they have them: the column's own comes a polish
                    // after the sentence beside it would have been laid out in the room it leaves.
                    width: Math.max(amountView.naturalWidth, tile.pillLabel.length > 0 ? pill.implicitWidth : 0)
                    spacing: 4
                    EntryAmountText {
                        id: amountView
                        anchors.right: parent.right
                        amount: tile.amount
                        color: tile.amountColor
                        discountLine: tile.discountLine
                        alignEnd: true
                    }
                    EntryStatusPill {
                        id: pill
                        anchors.right: parent.right
                        visible: tile.pillLabel.length > 0
                        label: tile.pillLabel
                        glyph: tile.amended ? Theme.glyph(Icon.PencilOutline) : ""
                        background: tile.pillBackground
                        foreground: tile.pillForeground
                    }
                }
                EntryMoreButton {
                    id: more
                    objectName: "entryMore"
                    visible: tile.hasMenu
                    Accessible.name: L10n.strings.moreActions
                    onActivated: tile.timeline.openMenu(tile.entryId)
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
                // Made when first shown: most cards have no waiting request and no answers. Kept once made, as
                // the answers below.
                KeptLoader {
                    id: request
                    shown: tile.changeBanner.shown
                    width: parent.width
                    source: "EntryRequestBanner.qml"
                    Binding {
                        target: request.item
                        when: request.status === Loader.Ready
                        property: "banner"
                        value: tile.changeBanner
                    }
                    Connections {
                        target: request.item as EntryRequestBanner
                        function onOpenRequested(): void { tile.timeline.openChange(tile.entryId) }
                        function onCancelRequested(): void { tile.timeline.cancelChange(tile.entryId) }
                    }
                }
                KText {
                    objectName: "entryRejectLine"
                    visible: tile.rejectLine.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    color: Theme.kColors.negative
                    text: tile.rejectLine
                }
                // Kept once made: a reused card moves between waiting and settled entries as the page scrolls,
                // and would make and drop its three buttons each time.
                KeptLoader {
                    id: answers
                    shown: tile.answers
                    width: parent.width
                    source: "EntryAnswers.qml"
                    Binding {
                        target: answers.item
                        when: answers.status === Loader.Ready
                        property: "canWithdraw"
                        value: tile.canWithdraw
                    }
                    Binding {
                        target: answers.item
                        when: answers.status === Loader.Ready
                        property: "canReject"
                        value: tile.canReject
                    }
                    Binding {
                        target: answers.item
                        when: answers.status === Loader.Ready
                        property: "canConfirm"
                        value: tile.canConfirm
                    }
                    Binding {
                        target: answers.item
                        when: answers.status === Loader.Ready
                        property: "waitingText"
                        value: tile.waitingText
                    }
                    Connections {
                        target: answers.item as EntryAnswers
                        function onWithdrawRequested(): void { tile.timeline.withdraw(tile.entryId) }
                        function onAnswerRequested(reject: bool): void { tile.timeline.answer(tile.entryId, reject) }
                    }
                }
            }
        }
    }
}
