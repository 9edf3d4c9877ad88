#pragma once
// The debts of the fake product API's demo account: debts of all three types and six statuses in both
// currencies with their entries. Served: GET /api/v1/debts (pages; "q" on the title, "status", "currency",
// "type"; "page", "per_page", default 20), GET /api/v1/debts/{id}, GET /api/v1/debts/{id}/entries and
// POST /api/v1/debts/{id}/accept, whose version goes up on every write; an older "version" is refused with 409
// "STALE_VERSION".
#include "tests/support/fake_api/fake_api_server.h"

#include <QList>
#include <optional>

namespace fake_api {

class DebtRoutes {
public:
    DebtRoutes();

    const nlohmann::ordered_json& debts() const { return debts_; }
    std::optional<Answer> handle(const RecordedRequest& r);

private:
    nlohmann::ordered_json* find(const QString& id);
    nlohmann::ordered_json debts_;
    nlohmann::ordered_json entries_;  // per debt id
};

}  // namespace fake_api
