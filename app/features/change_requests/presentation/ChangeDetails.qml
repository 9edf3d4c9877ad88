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
    readonly property var target: model.entryTarget
    spacing: 12

    Row {
        objectName: "changeEntryTarget"
        visible: details.target.sentence !== undefined
        width: details.width
        spacing: 10
        KIcon {
            id: arrow
            size: 22
            font.bold: true
            color: Theme.colors.onSurfaceVariant
            text: details.target.outgoing ? "\u{F09C6}" : "\u{F09B8}"
        }
        Column {
            width: parent.width - arrow.width - amountColumn.width - 20
            KText {
                width: parent.width
                text: details.target.sentence || ""
                style: Theme.text.bodyLarge
                wrapMode: Text.Wrap
            }
            KText {
                visible: (details.target.day || "").length > 0
                width: parent.width
                text: details.target.day || ""
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
            }
        }
        Column {
            id: amountColumn
            visible: details.target.hasAmount || false
            MoneyText {
                objectName: "changeEntryAmount"
                amount: details.target.amount || 0
                currency: details.target.currency || "IQD"
                size: 0
            }
            KText {
                objectName: "changeEntryDiscount"
                visible: (details.target.discountLine || "").length > 0
                text: details.target.discountLine || ""
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
            }
        }
    }
    Rectangle {
        visible: details.target.sentence !== undefined
        width: details.width
        height: 1
        color: Theme.colors.outlineVariant
    }
    Repeater {
        model: details.model.diffRows
        delegate: DiffRow {
            required property var modelData
            width: details.width
            label: modelData.label
            before: modelData.before
            beforeEmpty: modelData.beforeEmpty
            after: modelData.after
            afterEmpty: modelData.afterEmpty
        }
    }
    Row {
        objectName: "changeSentence"
        readonly property var s: details.model.sentence
        visible: s.text !== undefined
        width: details.width
        spacing: 10
        KIcon {
            id: sentenceIcon
            size: 22
            color: Theme.colors.onSurfaceVariant
            text: parent.s.glyph || ""
        }
        KText {
            width: parent.width - sentenceIcon.width - 10
            text: parent.s.text || ""
            style: Theme.text.bodyLarge
            wrapMode: Text.Wrap
        }
    }
    ScheduleDiff {
        visible: details.model.schedule.remaining !== undefined
        width: details.width
        schedule: details.model.schedule
        sideBySide: details.model.sideBySide(details.width)
    }
    PhotoDiff {
        visible: details.model.photoDiff.title !== undefined
        width: details.width
        title: details.model.photoDiff.title || ""
        removing: details.model.photoDiff.removing || false
        photos: details.model.photos
        onExpired: details.model.refresh()
    }
}
