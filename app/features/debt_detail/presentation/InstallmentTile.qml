pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtDetail
import Kivora.Theme
import Kivora.Widgets

// One installment: the badge (a check when paid, else its number) in the state's tone, the due date and amount
// due, the state pill, then the small lines; the current one framed in the primary colour.
Rectangle {
    id: tile
    property installmentRow row
    objectName: "installment_" + row.seq
    implicitHeight: column.implicitHeight + 24
    radius: 16
    color: Theme.kColors.card
    border.color: row.current ? Theme.colors.primary : Theme.kColors.cardBorder
    border.width: row.current ? 1.6 : 1
    Accessible.role: Accessible.ListItem
    Accessible.name: row.spoken

    Row {
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12
        Rectangle {
            width: 36
            height: 36
            radius: 18
            color: tile.row.toneBackground
            KIcon {
                visible: tile.row.paid
                anchors.centerIn: parent
                size: 20
                color: tile.row.toneForeground
                text: Theme.glyph(Icon.Check)
            }
            KText {
                visible: !tile.row.paid
                anchors.centerIn: parent
                weight: Font.Bold
                color: tile.row.toneForeground
                text: tile.row.seq
            }
        }
        Column {
            id: column
            width: parent.width - 48
            spacing: 6
            Item {
                width: parent.width
                height: Math.max(due.implicitHeight, amount.implicitHeight)
                KText {
                    id: due
                    width: parent.width - amount.implicitWidth - 8
                    text: tile.row.due
                }
                KText {
                    id: amount
                    objectName: "installmentAmount"
                    anchors.right: parent.right
                    weight: Font.Bold
                    color: tile.row.paid ? Theme.colors.onSurfaceVariant : Theme.colors.onSurface
                    text: tile.row.amount
                }
            }
            Pill {
                objectName: "installmentPill"
                Accessible.ignored: true
                label: tile.row.status
                background: tile.row.toneBackground
                foreground: tile.row.toneForeground
            }
            Repeater {
                model: tile.row.lines
                delegate: KText {
                    required property string modelData
                    width: column.width
                    wrapMode: Text.Wrap
                    style: Theme.text.bodySmall
                    color: Theme.colors.onSurfaceVariant
                    text: modelData
                }
            }
        }
    }
}
