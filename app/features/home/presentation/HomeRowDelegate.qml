import QtQuick
import Kivora.DebtKernel
import Kivora.Home

// One row of a home page: the gap before it, then the section of its kind (HomeRowKind). Every section file takes the
// row's typed value (data_, see home_rows.h), the hidden flag and the screen's state.
Item {
    id: row
    required property int kind
    required property string kindName
    required property int gap
    required property var rowData
    required property int index
    property HomeScreenState state_

    // The section file of the row's kind.
    function fileOf(kind: int): string {
        switch (kind) {
        case HomeRowKind.Header: return "HomeHeader.qml"
        case HomeRowKind.Banners: return "HomeBanners.qml"
        case HomeRowKind.GettingStarted: return "GettingStartedCard.qml"
        case HomeRowKind.BalancesHeader: return "BalancesHeader.qml"
        case HomeRowKind.Carousel: return "SummaryCarousel.qml"
        case HomeRowKind.SummaryRow: return "desktop/SummaryRow.qml"
        case HomeRowKind.Waiting: return "WaitingStrip.qml"
        case HomeRowKind.OverdueHeader: return "OverdueHeader.qml"
        case HomeRowKind.OverdueItem: return "OverdueRow.qml"
        case HomeRowKind.AnalyticsHeader: return "AnalyticsHeader.qml"
        case HomeRowKind.CurrencySwitch: return "CurrencySwitch.qml"
        case HomeRowKind.AnalyticsCard: return "AnalyticsCardView.qml"
        case HomeRowKind.Grid: return "desktop/CardGrid.qml"
        case HomeRowKind.AnalyticsPlaceholder: return "AnalyticsPlaceholder.qml"
        case HomeRowKind.ActivityHeader: return "ActivityHeader.qml"
        case HomeRowKind.ActivityItem: return "HomeActivityRow.qml"
        case HomeRowKind.Plan: return "PlanSummaryCard.qml"
        }
        return ""
    }

    readonly property string file: fileOf(kind)
    objectName: "homeRow-" + kindName
    implicitHeight: gap + loader.height
    height: implicitHeight

    Loader {
        id: loader
        y: row.gap
        width: row.width
        source: row.file ? Qt.resolvedUrl(row.file) : ""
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
