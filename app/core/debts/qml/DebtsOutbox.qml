import QtQuick
import Kivora.DebtKernel
// The waiting-to-send section for every debt, at the top of both debts lists. The outbox's module imports
// this one, so its section comes by address (compiled in its own module). Whether it shows comes from the
// view model: the section's own visibility follows this loader's.
Loader {
    id: outbox
    objectName: "debtsOutbox"
    property DebtsScreenModel model: null
    visible: model !== null && model.outboxShown
    source: "qrc:/qt/qml/Kivora/Outbox/OutboxSection.qml"
    Binding {
        target: outbox.item
        when: outbox.status === Loader.Ready
        property: "model"
        value: outbox.model !== null ? outbox.model.outboxItems : null
    }
    Binding {
        target: outbox.item
        when: outbox.status === Loader.Ready
        property: "actions"
        value: outbox.model !== null ? outbox.model.outboxActions : null
    }
}
