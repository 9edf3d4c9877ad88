#pragma once
// The home dashboard of the fake product API: GET /api/v1/dashboard and GET /api/v1/dashboard/analytics computed
// from the demo world for the user who asks: balances in each currency of that user's debts, dues ahead and
// overdue, this and past months' payments, what waits for an answer, recent activity and a plan; the account of
// kWelcomeAccount is in its free welcome period. Dates follow the Baghdad day of `today` (now when unset).
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <QDate>
#include <QSet>
#include <functional>
#include <optional>

namespace fake_api {

inline constexpr qint64 kWelcomeAccount = 7;

Dashboard dashboardFor(const DemoWorld& world, qint64 viewer, QDate today, fw::Instant now, bool welcome = false);
DashboardAnalytics analyticsFor(const DemoWorld& world, qint64 viewer, QDate today);
// The plan's names and the activity sentences in that language, as the service sends them.
void localize(Dashboard& dashboard, DemoLanguage language);
// Shilan's dashboard as of today in the world a fresh fake API serves with its demo debts (product_api.h); with
// welcome, the plan is in its welcome period.
Dashboard demoDashboard(QDate today, bool welcome = false);
DashboardAnalytics demoAnalytics(QDate today);
// A dashboard of a long-standing account: `dues` overdue items across both currencies, recent activity and a
// plan (the home's benchmark).
Dashboard bulkDashboard(QDate today, int dues);

class HomeRoutes {
public:
    std::optional<QDate> today;
    int dashboardRequests = 0;
    int analyticsRequests = 0;
    // Accounts whose welcome introduction was marked seen (POST /me/welcome/seen).
    QSet<qint64> welcomeSeen;
    // Whether an account has shop mode on: Shilan's dashboard suggests it while it is off.
    std::function<bool(qint64)> shopModeOf;

    std::optional<Answer> handle(const RecordedRequest& r, const DemoWorld& world, qint64 viewer);
};

}  // namespace fake_api
