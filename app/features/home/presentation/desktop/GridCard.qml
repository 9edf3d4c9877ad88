import QtQuick
import Kivora.DebtKernel
import Kivora.Home

// One card of the desktop grid: an analytics card, the recent activity or the plan.
Loader {
    id: card
    property homeCard data_
    property HomeScreenState model
    source: Qt.resolvedUrl(data_.kind === HomeCardKind.Activity ? "../ActivityCard.qml"
                           : data_.kind === HomeCardKind.Plan ? "../PlanSummaryCard.qml" : "../AnalyticsCardView.qml")
    // The plan card takes the plan; the others the card.
    readonly property bool plan: data_.kind === HomeCardKind.Plan
    Binding {
        target: card.item
        property: "data_"
        value: card.data_
        when: card.status === Loader.Ready && !card.plan
    }
    Binding {
        target: card.item
        property: "data_"
        value: card.data_.plan
        when: card.status === Loader.Ready && card.plan
    }
    Binding { target: card.item; property: "model"; value: card.model; when: card.status === Loader.Ready }
    Binding {
        target: card.item
        property: "hidden"
        value: card.model ? card.model.hidden : false
        when: card.status === Loader.Ready
    }
}
