import QtQuick
import Kivora.Debts

// A row of the desktop page: the getting-started card, the balances row and the waiting strip stop at 1040.
HomeRowDelegate {
    property real rowWidth: 0
    readonly property bool narrow: kind === "gettingStarted" || kind === "summaryRow" || kind === "waiting"
    width: narrow ? Math.min(rowWidth, 1040) : rowWidth
}
