pragma ComponentBehavior: Bound
import QtQuick
import Kivora.ChangeRequests
import Kivora.Theme
import Kivora.Widgets

// What a request would change: the entry it concerns, then by its kind the changed fields, a deletion's or
// closing's effect, both schedules, or the photos.
Column {
    id: details
    objectName: "changeDetailsBody"
    required property ChangeReviewScreenModel model
    readonly property changeEntryView target: model.entryTarget
    spacing: 12

    Row {
        objectName: "changeEntryTarget"
        visible: details.target.shown
        width: details.width
        spacing: 10
        KIcon {
            id: arrow
            size: 22
            font.bold: true
            color: Theme.colors.onSurfaceVariant
            text: details.target.outgoing ? Theme.glyph(Icon.ArrowTopRightThick) : Theme.glyph(Icon.ArrowBottomLeftThick)
        }
        Column {
            width: parent.width - arrow.width - amountColumn.width - 20
            KText {
                width: parent.width
                text: details.target.sentence
                style: Theme.text.bodyLarge
                wrapMode: Text.Wrap
            }
            KText {
                visible: details.target.day.length > 0
                width: parent.width
                text: details.target.day
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
            }
        }
        Column {
            id: amountColumn
            visible: details.target.hasAmount
            MoneyText {
                objectName: "changeEntryAmount"
                amount: details.target.amount
                currency: details.target.hasAmount ? details.target.currency : "IQD"
                size: 0
            }
            KText {
                objectName: "changeEntryDiscount"
                visible: details.target.discountLine.length > 0
                text: details.target.discountLine
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
            }
        }
    }
    Rectangle {
        visible: details.target.shown
        width: details.width
        height: 1
        color: Theme.colors.outlineVariant
    }
    Repeater {
        model: details.model.diffRows
        delegate: DiffRow {
            required property changeDiffRow modelData
            width: details.width
            label: modelData.label
            before: modelData.before
            beforeEmpty: modelData.beforeEmpty
            after: modelData.after
            afterEmpty: modelData.afterEmpty
        }
    }
    Row {
        id: sentenceRow
        objectName: "changeSentence"
        readonly property changeSentenceView s: details.model.sentence
        visible: s.shown
        width: details.width
        spacing: 10
        KIcon {
            id: sentenceIcon
            size: 22
            color: Theme.colors.onSurfaceVariant
            text: sentenceRow.s.glyph
        }
        KText {
            width: parent.width - sentenceIcon.width - 10
            text: sentenceRow.s.text
            style: Theme.text.bodyLarge
            wrapMode: Text.Wrap
        }
    }
    ScheduleDiff {
        visible: details.model.schedule.shown
        width: details.width
        schedule: details.model.schedule
        sideBySide: details.model.sideBySide(details.width)
    }
    PhotoDiff {
        visible: details.model.photoDiff.shown
        width: details.width
        title: details.model.photoDiff.title
        removing: details.model.photoDiff.removing
        photos: details.model.photos
        onExpired: details.model.refresh()
    }
}
