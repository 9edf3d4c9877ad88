#pragma once
// The dashboard as the home-screen widgets read it.
#include "app/core/data/widget_dashboard.h"
#include "app/core/debts/domain/dashboard_models.h"

WidgetDashboard widgetDashboardOf(const Dashboard& dashboard);
