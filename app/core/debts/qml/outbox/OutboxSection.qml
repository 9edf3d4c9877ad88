pragma ComponentBehavior: Bound
import QtQuick
import Kivora.DebtKernel
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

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

    HomeSectionHeader {
        objectName: "outboxHeader"
        width: root.width
        title: L10n.strings.outboxTitle
        count: root.count
    }

    Repeater {
        model: root.model
        delegate: OutboxTile {
            required property string itemId
            required property string line
            required amountMinor
            required amountCurrency
            required property bool isRefused
            required property string errorText
            required property string debtType
            required property string waitingHint
            width: root.width
            tileId: itemId
            sentence: line
            refused: isRefused
            error: errorText
            hint: waitingHint
            actions: root.actions
        }
    }
}
