#pragma once
// The debts of the fake product API's demo account: debts of all three types and six statuses in both
// currencies with their entries. Served: GET /api/v1/debts (pages of "page" and "per_page", default 20; "q",
// "sort" and every filter key of the debts list), GET /api/v1/debts/{id}, GET /api/v1/debts/{id}/entries and
// GET /api/v1/me/pending-actions (the debts waiting for this user's acceptance) and
// POST /api/v1/debts/{id}/accept, whose version goes up on every write; an older "version" is refused with 409
// "STALE_VERSION".
#include "tests/support/fake_api/fake_api_server.h"

#include <QList>
#include <optional>

namespace fake_api {

// The records the server makes from a POST /debts or POST /debts/{id}/entries body ("attachment_ids" already
// checked): what the body leaves out takes a plain default, so a sparse body still gives a readable record.
nlohmann::ordered_json createdDebtRecord(const nlohmann::ordered_json& body, const QString& id);
nlohmann::ordered_json createdEntryRecord(const nlohmann::ordered_json& body, const QString& id, const QString& debtId,
                                          const nlohmann::ordered_json* debt);

class DebtRoutes {
public:
    DebtRoutes();

    const nlohmann::ordered_json& debts() const { return debts_; }
    std::optional<Answer> handle(const RecordedRequest& r);
    // A created debt joins the demo list (newest first); a created entry its debt's entries, raising its version.
    void added(const nlohmann::ordered_json& debt);
    void addedEntry(const QString& debtId, const nlohmann::ordered_json& entry);
    // Replaces the demo debts with `count` generated ones (all types, statuses and both currencies): the
    // benchmark's long list.
    void seedMany(int count);
    const nlohmann::ordered_json* debt(const QString& id) { return find(id); }
    // For the other debt routes (debt_write_routes.h): a debt to change, and an entry by id with its debt's id.
    nlohmann::ordered_json* mutableDebt(const QString& id) { return find(id); }
    nlohmann::ordered_json* entry(const QString& entryId, QString* debtId = nullptr);

private:
    // GET /api/v1/friends/{id}/summary: the balances and debt counts shared with that person.
    Answer summary(qint64 userId) const;
    nlohmann::ordered_json* find(const QString& id);
    nlohmann::ordered_json debts_;
    nlohmann::ordered_json entries_;  // per debt id
};

}  // namespace fake_api
