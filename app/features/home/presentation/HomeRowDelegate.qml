import QtQuick
import Kivora.DebtKernel
import Kivora.Home

// One row of a home page: the gap before it, then the section its kind names. Every section file takes the
// row's typed value (data_, see home_rows.h), the hidden flag and the screen's state.
Item {
    id: row
    required property string kind
    required property int gap
    required property var rowData
    required property int index
    property HomeScreenState state_

    readonly property var files: ({
        header: "HomeHeader.qml", banners: "HomeBanners.qml", gettingStarted: "GettingStartedCard.qml",
        balancesHeader: "BalancesHeader.qml", carousel: "SummaryCarousel.qml", summaryRow: "desktop/SummaryRow.qml",
        waiting: "WaitingStrip.qml", overdueHeader: "OverdueHeader.qml", overdueItem: "OverdueRow.qml",
        analyticsHeader: "AnalyticsHeader.qml", currencySwitch: "CurrencySwitch.qml",
        analyticsCard: "AnalyticsCardView.qml", grid: "desktop/CardGrid.qml",
        analyticsPlaceholder: "AnalyticsPlaceholder.qml", activityHeader: "ActivityHeader.qml",
        activityItem: "HomeActivityRow.qml", plan: "PlanSummaryCard.qml"
    })

    objectName: "homeRow-" + kind
    implicitHeight: gap + loader.height
    height: implicitHeight

    Loader {
        id: loader
        y: row.gap
        width: row.width
        source: row.files[row.kind] ? Qt.resolvedUrl(row.files[row.kind]) : ""
    }
    Binding { target: loader.item; property: "data_"; value: row.rowData; when: loader.status === Loader.Ready }
    Binding { target: loader.item; property: "model"; value: row.state_; when: loader.status === Loader.Ready }
    Binding {
        target: loader.item
        property: "hidden"
        value: row.state_ ? row.state_.hidden : false
        when: loader.status === Loader.Ready
    }
}
