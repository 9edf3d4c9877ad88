import QtQuick
import Kivora.DebtKernel
import Kivora.Home

import Kivora.L10n
// "Your balances" with "See all debts".
HomeSectionHeader {
    id: header
    property var data_
    property bool hidden: false
    property HomeScreenState model
    title: L10n.strings.homeSummaryTitle
    actionLabel: L10n.strings.seeAllDebts
    action: () => header.model.seeAllDebts()
}
