import QtQuick
import Kivora.DebtKernel
import Kivora.Home
import Kivora.Theme
import Kivora.Widgets
import Kivora.Profile

// The plan: its name, the lending line, the end line and the view-only note; during the welcome period the
// welcome card with its ring instead.
Rectangle {
    id: card
    objectName: data_.welcome ? "welcomePlanCard" : "planSummaryCard"
    property homePlan data_
    property bool hidden: false
    property HomeScreenState model
    implicitHeight: Math.max(row.height, 52) + 32
    radius: 24
    color: Theme.kColors.card
    border.color: Theme.kColors.cardBorder
    border.width: 1

    Row {
        id: row
        x: 16
        y: 16
        width: card.width - 32
        spacing: 12
        WelcomeRing {
            visible: card.data_.welcome
            size: 52
            perMille: card.data_.leftPerMille
            daysLeft: card.data_.daysLeft
            totalDays: card.data_.totalDays
        }
        Rectangle {
            visible: !card.data_.welcome
            width: 40
            height: 40
            radius: 12
            color: Qt.rgba(Theme.colors.primaryContainer.r, Theme.colors.primaryContainer.g,
                           Theme.colors.primaryContainer.b, 0.6)
            KIcon { anchors.centerIn: parent; size: 20; text: Theme.glyph(Icon.AlphaLBox); color: Theme.colors.primary }
        }
        Column {
            width: row.width - (card.data_.welcome ? 52 : 40) - row.spacing
            spacing: card.data_.welcome ? 4 : 2
            KText {
                width: parent.width
                style: Theme.text.titleSmall
                text: card.data_.welcome ? card.data_.daysText : card.data_.name
                wrapMode: Text.Wrap
            }
            KText {
                width: parent.width
                style: Theme.text.bodySmall
                color: card.data_.welcome ? Theme.colors.onSurfaceVariant : Theme.colors.onSurface
                text: card.data_.welcome ? card.data_.untilText : card.data_.lending
                wrapMode: Text.Wrap
            }
            KText {
                width: parent.width
                style: Theme.text.bodySmall
                color: card.data_.welcome ? Theme.colors.onSurfaceVariant : Theme.colors.onSurface
                text: card.data_.welcome ? card.data_.afterText : card.data_.ends
                wrapMode: Text.Wrap
            }
            Item { width: 1; height: 6; visible: readOnly.visible }
            KText {
                id: readOnly
                visible: !card.data_.welcome && card.data_.readOnly !== ""
                width: parent.width
                style: Theme.text.bodySmall
                color: Theme.kColors.warning
                text: card.data_.readOnly
                wrapMode: Text.Wrap
            }
        }
    }
}
