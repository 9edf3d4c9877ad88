import QtQuick
import Kivora.DebtWizard
import Kivora.Theme
import Kivora.Widgets

// One installment: its number, its compact date and its amount (each keystroke counts), framed in red while it
// has a problem.
Rectangle {
    id: editor
    objectName: "scheduleRow-" + editor.row.key
    required property ScheduleRowModel row
    // The amount has the keyboard.
    readonly property bool typing: amount.activeFocus
    implicitHeight: content.implicitHeight + 24
    radius: 16
    color: Theme.kColors.card
    border.width: 1
    border.color: editor.row.hasError ? Theme.colors.error : Theme.kColors.cardBorder

    Rectangle {
        id: badge
        anchors.left: parent.left
        anchors.leftMargin: 12
        y: 12
        width: 32
        height: 32
        radius: 16
        color: Theme.colors.primaryContainer
        KText {
            objectName: "scheduleRowNumber"
            anchors.centerIn: parent
            style: Theme.text.labelLarge
            text: editor.row.number
        }
    }
    Column {
        id: content
        anchors.left: badge.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 8
        DateField {
            objectName: "scheduleRowDate"
            width: parent.width
            dense: true
            model: editor.row.date
        }
        AmountField {
            id: amount
            objectName: "scheduleRowAmount"
            width: parent.width
            model: editor.row.amount
        }
    }
}
