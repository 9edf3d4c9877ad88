pragma ComponentBehavior: Bound
import QtQuick
import Kivora.Theme
import Kivora.Widgets

// A read-only summary of a debt: its title and type, the principal, then its facts one per line.
Rectangle {
    id: card
    objectName: "debtSummaryCard"
    property string title: ""
    property string typeLabel: ""
    property string principal: ""
    property list<string> labels
    property list<string> values

    implicitHeight: column.implicitHeight + 32
    radius: 16
    color: Theme.colors.surfaceContainerLow
    border.width: 1
    border.color: Theme.kColors.cardBorder

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        KText {
            width: parent.width
            text: card.title
            style: Theme.text.titleMedium
            wrapMode: Text.Wrap
        }
        KText {
            width: parent.width
            text: card.typeLabel
            color: Theme.colors.onSurfaceVariant
        }
        KText {
            visible: card.principal.length > 0
            width: parent.width
            text: card.principal
            style: Theme.text.headlineSmall
            weight: Font.Bold
        }
        Rectangle { width: parent.width; height: 1; color: Theme.kColors.cardBorder }
        Repeater {
            model: card.labels.length
            delegate: SummaryRow {
                required property int index
                width: column.width
                label: card.labels[index]
                value: index < card.values.length ? card.values[index] : ""
            }
        }
    }
}
