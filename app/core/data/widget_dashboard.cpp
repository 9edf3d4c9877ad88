/*
 * Gives both widget providers fixed defaults, so that without a binding widgets read no dashboard
 * and a lock that is ready and off.
 */
#include "app/core/data/widget_dashboard.h"

const fw::Provider<std::optional<WidgetDashboard>> widgetDashboardProvider(
    "widgetDashboardProvider", [](fw::Ref&) -> std::optional<WidgetDashboard> { return std::nullopt; },
    fw::Lifetime::WhileWatched);

const fw::Provider<WidgetLockState> widgetLockProvider(
    "widgetLockProvider", [](fw::Ref&) { return WidgetLockState{}; }, fw::Lifetime::WhileWatched);
