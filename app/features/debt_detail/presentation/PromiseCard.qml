import QtQuick
import Kivora.DebtDetail
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The debt's promise: whose it is, the date (and amount), its state, the note, and for one's own promise
// "Remove my promise" and "Change my promise".
Rectangle {
    id: card
    objectName: "promiseCard"
    required property PromiseCardModel model
    implicitHeight: column.implicitHeight + 24
    radius: 16
    color: Theme.colors.surfaceContainerHigh
    // Its texts are one fact for screen readers; the buttons stay controls inside it.
    Accessible.role: Accessible.Grouping
    Accessible.name: model.spoken

    Row {
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12
        KIcon {
            size: 24
            color: Theme.colors.primary
            text: Theme.glyph(Icon.CalendarClock)
        }
        Column {
            id: column
            width: parent.width - 36
            spacing: 4
            KText {
                objectName: "promiseHeader"
                width: parent.width
                style: Theme.text.labelMedium
                color: Theme.colors.onSurfaceVariant
                text: card.model.header
            }
            KText {
                objectName: "promiseMain"
                width: parent.width
                weight: Font.Bold
                wrapMode: Text.Wrap
                text: card.model.main
            }
            KText {
                objectName: "promiseState"
                visible: card.model.stateLine.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                color: Theme.colors.onSurfaceVariant
                text: card.model.stateLine
            }
            KText {
                objectName: "promiseNote"
                visible: card.model.note.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                color: Theme.colors.onSurfaceVariant
                text: card.model.note
            }
            Item {
                visible: card.model.buttons
                width: parent.width
                height: buttons.implicitHeight
                Row {
                    id: buttons
                    anchors.right: parent.right
                    spacing: 8
                    AppButton {
                        objectName: "promiseRemove"
                        variant: AppButton.Text
                        compact: true
                        expand: false
                        label: L10n.strings.promiseRemoveAction
                        handler: () => card.model.remove()
                    }
                    AppButton {
                        objectName: "promiseChange"
                        variant: AppButton.Text
                        compact: true
                        expand: false
                        label: L10n.strings.promiseChangeAction
                        handler: () => card.model.change()
                    }
                }
            }
        }
    }
}
