pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail as DebtDetail
import Kivora.DebtKernel
import Kivora.DebtWizard
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// What the other party will see: the notes, the summary with its lines, the schedule, the closing note and the
// reason of the last refusal.
StepBody {
    id: step
    objectName: "reviewStep"
    property alias wizard: vm.wizard
    heading: vm.heading
    hint: vm.hint

    ReviewStepModel { id: vm }

    InfoNote {
        objectName: "reviewInviteeNote"
        visible: vm.inviteeNote.length > 0
        width: parent.width
        glyph: Theme.glyph(Icon.AccountPlus)
        text: vm.inviteeNote
    }
    InfoNote {
        objectName: "reviewDeletionNote"
        visible: vm.deletionNote.length > 0
        width: parent.width
        glyph: Theme.glyph(Icon.TimerSand)
        text: vm.deletionNote
    }

    Rectangle {
        objectName: "reviewSummary"
        width: parent.width
        height: summary.implicitHeight + 32
        radius: 16
        color: Theme.kColors.card
        border.color: Theme.kColors.cardBorder
        Column {
            id: summary
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10
            Row {
                width: parent.width
                spacing: 12
                DebtTypeTile {
                    type: vm.typeName
                    size: 44
                }
                Column {
                    width: parent.width - 56
                    KText {
                        objectName: "reviewTitle"
                        width: parent.width
                        wrapMode: Text.Wrap
                        style: Theme.text.titleMedium
                        textFormat: Text.PlainText
                        text: vm.summaryTitle
                    }
                    KText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        style: Theme.text.bodySmall
                        color: Theme.colors.onSurfaceVariant
                        text: vm.summarySubtitle
                    }
                }
            }
            KText {
                objectName: "reviewAmount"
                visible: vm.amount.length > 0
                width: parent.width
                style: Theme.text.headlineMedium
                text: vm.amount
            }
            KText {
                visible: vm.amountCaption.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                style: Theme.text.bodySmall
                color: Theme.colors.onSurfaceVariant
                text: vm.amountCaption
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.kColors.cardBorder
            }
            Repeater {
                model: vm.lines
                DebtDetail.SummaryRow {
                    required property reviewLine modelData
                    width: summary.width
                    label: modelData.label
                    value: modelData.value
                }
            }
            // At the end of the line.
            Item {
                width: parent.width
                height: editAmount.implicitHeight
                AppButton {
                    id: editAmount
                    objectName: "reviewEditAmount"
                    anchors.right: parent.right
                    variant: AppButton.Text
                    compact: true
                    expand: false
                    glyph: Theme.glyph(Icon.Pencil)
                    label: L10n.strings.actionEdit
                    handler: () => vm.editAmount()
                }
            }
        }
    }

    Item {
        visible: vm.rows.length > 0
        width: parent.width
        height: visible ? 40 : 0
        KText {
            anchors.left: parent.left
            anchors.right: editDates.left
            anchors.verticalCenter: parent.verticalCenter
            style: Theme.text.titleMedium
            text: L10n.strings.scheduleEditTitle
        }
        AppButton {
            id: editDates
            objectName: "reviewEditDates"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            variant: AppButton.Text
            compact: true
            expand: false
            glyph: Theme.glyph(Icon.Pencil)
            label: L10n.strings.actionEdit
            handler: () => vm.editDates()
        }
    }
    Rectangle {
        visible: vm.rows.length > 0
        width: parent.width
        height: visible ? rowsColumn.implicitHeight : 0
        radius: 16
        color: Theme.kColors.card
        border.color: Theme.kColors.cardBorder
        Column {
            id: rowsColumn
            width: parent.width
            Repeater {
                model: vm.rows
                Item {
                    id: line
                    required property reviewRow modelData
                    required property int index
                    width: rowsColumn.width
                    height: 48
                    Rectangle {
                        visible: line.index > 0
                        width: parent.width
                        height: 1
                        color: Theme.kColors.cardBorder
                    }
                    KText {
                        id: number
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        width: 28
                        anchors.verticalCenter: parent.verticalCenter
                        style: Theme.text.labelLarge
                        text: line.modelData.number
                    }
                    KText {
                        anchors.left: number.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.date
                    }
                    KText {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.modelData.amount
                    }
                }
            }
        }
    }

    InfoNote {
        objectName: "reviewClosingNote"
        width: parent.width
        text: vm.closingNote
    }
    InlineError {
        objectName: "reviewError"
        width: parent.width
        visible: vm.errorText.length > 0
        message: vm.errorText
    }
}
