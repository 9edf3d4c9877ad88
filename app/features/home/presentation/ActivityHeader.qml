import QtQuick
import Kivora.DebtKernel
import Kivora.Home

import Kivora.L10n
// "Recent activity" with "See all".
HomeSectionHeader {
    id: header
    property var data_
    property bool hidden: false
    property HomeScreenState model
    title: L10n.strings.recentActivity
    actionLabel: L10n.strings.seeAll
    action: () => header.model.seeAllActivity()
}
