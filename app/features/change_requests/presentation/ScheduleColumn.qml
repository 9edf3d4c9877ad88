pragma ComponentBehavior: Bound
import QtQuick
import Kivora.ChangeRequests
import Kivora.Theme
import Kivora.Widgets

// One schedule of a reschedule request: its title, then a line per row (number, date, amount); the proposed one
// highlighted in the primary colours.
Rectangle {
    id: column
    objectName: "scheduleColumn"
    property string title: ""
    property var rows: []
    property bool highlight: false
    implicitHeight: content.implicitHeight + 24
    radius: 16
    color: highlight ? Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                               Theme.colors.primaryContainer.b, 0.45)
                     : Theme.colors.surfaceContainerLow
    border.width: 1
    border.color: highlight ? Theme.colors.primary : Theme.kColors.cardBorder

    Column {
        id: content
        x: 12
        y: 12
        width: column.width - 24
        spacing: 6
        KText {
            width: parent.width
            text: column.title
            style: Theme.text.titleSmall
        }
        Repeater {
            model: column.rows
            delegate: Item {
                id: line
                required property changeScheduleRow modelData
                width: content.width
                height: Math.max(dateText.implicitHeight, amountText.implicitHeight)
                KText {
                    id: seqText
                    anchors.left: parent.left
                    width: 22
                    text: line.modelData.seq
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                }
                KText {
                    id: dateText
                    anchors.left: seqText.right
                    text: line.modelData.date
                    style: Theme.text.bodyMedium
                }
                MoneyText {
                    id: amountText
                    anchors.right: parent.right
                    amount: line.modelData.amount
                    currency: line.modelData.currency
                    size: 0
                }
            }
        }
    }
}
