import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.L10n

// A row of the desktop page: the getting-started card, the balances row and the waiting strip stop at 1040, at
// the start edge of the page (the list lays its rows out from the left in both directions).
HomeRowDelegate {
    property real rowWidth: 0
    readonly property bool narrow: kind === HomeRowKind.GettingStarted || kind === HomeRowKind.SummaryRow
                                 || kind === HomeRowKind.Waiting
    width: narrow ? Math.min(rowWidth, 1040) : rowWidth
    x: L10n.rightToLeft ? rowWidth - width : 0
}
