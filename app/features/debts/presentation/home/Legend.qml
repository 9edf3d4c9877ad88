import QtQuick
import Kivora.Debts
import Kivora.Theme
import Kivora.Widgets

// A coloured dot and its label above the amount in that colour.
Column {
    id: legend
    property homeLegend data_
    property bool hidden: false
    readonly property color tone: data_.tone === "owedToMe" ? Theme.kColors.positive : Theme.kColors.negative
    spacing: 2
    Row {
        spacing: 6
        Rectangle { width: 8; height: 8; radius: 4; color: legend.tone; anchors.verticalCenter: parent.verticalCenter }
        KText { style: Theme.text.bodySmall; color: Theme.colors.onSurfaceVariant; text: legend.data_.label }
    }
    AdaptiveMoneyText {
        objectName: "legendAmount"
        width: legend.width
        amount: legend.data_.amount
        currency: legend.data_.currency
        hidden: legend.hidden
        color: legend.tone
    }
}
