import QtQuick
import Kivora.DebtKernel
import Kivora.Home

import Kivora.L10n
// "Your money in detail".
HomeSectionHeader {
    property var data_
    property bool hidden: false
    property HomeScreenState model
    title: L10n.strings.analyticsTitle
}
