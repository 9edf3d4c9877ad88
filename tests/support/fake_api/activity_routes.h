#pragma once
// The activity of the fake product API: GET /api/v1/activity pages (newest first, 20 a page unless "per_page"
// says otherwise) over the events of the last days on the asking user's debts in the demo world, filtered by "action"
// (names joined by ","), "friend" (the other party's user id), "from" and "to" (days in UTC+3), sorted by "sort"
// ("newest" or "oldest"). With `empty` the account has no events at all.
#include "app/core/debts/domain/dashboard_models.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <QList>
#include <optional>

namespace fake_api {

// The events on the viewer's debts as of now, newest first, as the viewer reads them.
QList<GlobalActivity> activityFor(const DemoWorld& world, qint64 viewer, fw::Instant now);
// Shilan's events in the world a fresh fake API serves with its demo debts (product_api.h).
QList<GlobalActivity> demoActivity(fw::Instant now);

class ActivityRoutes {
public:
    // When unset, the app clock's now.
    std::optional<fw::Instant> now;
    bool empty = false;
    QList<RecordedRequest> requests;
    // Replaces the world's events with `count` generated ones on the demo debts, newest first, a minute apart:
    // the benchmark's long list.
    void seedMany(int count, fw::Instant now);

    std::optional<Answer> handle(const RecordedRequest& r, const DemoWorld& world, qint64 viewer);

private:
    std::optional<QList<GlobalActivity>> seeded_;
};

}  // namespace fake_api
