#pragma once
// The reports of the fake product API, computed from the demo world's debts and entries for the bearer:
// - GET /reports/<word> for the eight words: the period ("from"/"to", or "days" for upcoming), the filters
//   "currency", "type", "status", "role", "amount_min"/"amount_max", "include_deleted" and "friends", and each
//   report's own "sort" (by-friend), "group" (payments), "schedules" (installments) and "friend" (statement:
//   422 "VALIDATION_ERROR" without it); one block per currency that has anything to show;
// - GET /reports/<word>.pdf (a small PDF naming the word, the range and "lang") and .csv (UTF-8 lines);
// - 404 "NOT_FOUND" for any other word. `refuseNext` answers the next request with a 429 (Retry-After given).
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <QMap>
#include <optional>

namespace fake_api {

class ReportRoutes {
public:
    explicit ReportRoutes(DemoWorld& world) : world_(world) {}

    std::optional<Answer> handle(const RecordedRequest& r, qint64 viewer);

    // Requests per path word, files per "<word>.<format>".
    QMap<QString, int> reportsServed;
    QMap<QString, int> filesServed;
    // The next request is refused with 429 and this Retry-After (none: no header).
    std::optional<std::optional<QString>> refuseNext;

private:
    DemoWorld& world_;
};

// Shilan's recent debts, stored in the world and dated from today so that every report's default period has something
// to show: both currencies, a discounted payment and one forgiven without money, a deleted entry and a deleted debt,
// waiting payments both ways, a week of paid money only and a currency whose payments net to zero, a missed
// installment and a plan without installments, a month with one new debt only and discounts both ways.
void seedReportDemo(DemoWorld& world);

// A payments answer of `groups` day groups with `perGroup` items each, in two currencies: a large answer for
// the decoding and scrolling benchmarks.
nlohmann::ordered_json largePaymentsReport(int groups, int perGroup);
// A statement answer of `rows` rows (a deleted one in every thirteen, discounts, all four kinds) in two
// currencies: the scrolling benchmark's long statement.
nlohmann::ordered_json largeStatementReport(int rows);

}  // namespace fake_api
