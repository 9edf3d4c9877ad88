import QtQuick
import Kivora.DebtKernel

// The waiting-to-send section for every debt, at the top of both debts lists, while the list's view model shows it.
OutboxSection {
    objectName: "debtsOutbox"
    property bool shown: false
    visible: shown && count > 0
}
