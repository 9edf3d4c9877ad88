import QtQuick
import Kivora.L10n
import Kivora.Debts
import Kivora.Home

// "Your money in detail".
HomeSectionHeader {
    property var data_
    property bool hidden: false
    property HomeScreenState model
    title: L10n.strings.analyticsTitle
}
