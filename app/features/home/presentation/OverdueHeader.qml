import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.L10n
import Kivora.Theme
import Kivora.Widgets

// The top of the overdue card: the warning sign and "Overdue" with the number of overdue dues. The dues follow
// as rows of their own (OverdueRow), drawing the rest of the card.
Item {
    id: header
    objectName: "overdueSection"
    property homeLine data_
    property bool hidden: false
    property HomeScreenState model
    readonly property int count: data_.count
    implicitHeight: 16 + titleRow.height + 4

    OverdueCardSlice { anchors.fill: parent; roundTop: true }
    Row {
        id: titleRow
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        KIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            text: DebtStyle.warningGlyph
            color: Theme.kColors.overdue
        }
        HomeSectionHeader {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 28
            title: L10n.strings.overdueTitle
            count: header.count
            titleColor: Theme.kColors.onOverdueContainer
        }
    }
}
