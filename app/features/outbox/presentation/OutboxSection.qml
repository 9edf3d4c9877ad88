pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kivora.L10n
import Kivora.Outbox

// The "Waiting to send" section: nothing at all when no item passes the filter, else a header with the count
// and one card per item. `model` is the section's OutboxItemsModel, `actions` its OutboxListState.
Column {
    id: root
    objectName: "outboxSection"
    property OutboxItemsModel model: null
    property OutboxListState actions: null
    readonly property int count: model ? model.count : 0

    visible: count > 0
    height: visible ? implicitHeight : 0
    spacing: 8

    Row {
        objectName: "outboxHeader"
        spacing: 8
        Label {
            text: L10n.strings.outboxTitle
            textFormat: Text.PlainText
            font.bold: true
        }
        Label {
            objectName: "outboxCount"
            text: root.model ? root.model.countText : ""
            textFormat: Text.PlainText
        }
    }

    Repeater {
        model: root.model
        delegate: OutboxTile {
            required property string itemId
            required property string line
            required property string amountText
            required property bool hasAmount
            required property bool isRefused
            required property string errorText
            required property string debtType
            required property string waitingHint
            width: root.width
            tileId: itemId
            sentence: line
            amount: hasAmount ? amountText : ""
            refused: isRefused
            error: errorText
            hint: waitingHint
            actions: root.actions
        }
    }
}
