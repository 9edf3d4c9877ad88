#pragma once
// The debts of the demo world (demo_world.h), each answer rendered for the user who asks (Shilan's debts of all
// three types and six statuses in both currencies with their entries, some shared with other demo accounts).
// Served: GET /api/v1/debts (pages of "page" and "per_page", default 20; "q",
// "sort" and every filter key of the debts list), GET /api/v1/debts/{id}, GET /api/v1/debts/{id}/entries and
// GET /api/v1/me/pending-actions (the debts, entries, change requests and transfers waiting for this user's answer) and
// GET /api/v1/debt-links/{token} and /api/v1/debt-links/reference/{reference} ("DEBT_NOT_YOURS" for anyone but the
// two parties) and POST /api/v1/debts/{id}/accept, whose version goes up on every write; an older "version" is refused
// with 409 "STALE_VERSION".
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"

#include <QList>
#include <memory>
#include <optional>

namespace fake_api {

// The records the server makes from a POST /debts or POST /debts/{id}/entries body ("attachment_ids" already
// checked): what the body leaves out takes a plain default, so a sparse body still gives a readable record. They
// are made as their maker sees them (Shilan unless told); `debt` is the debt as the maker sees it.
// The reference the server gives a debt it makes ("debt_new_7": "KV-N007").
QString createdDebtReference(const QString& id);
nlohmann::ordered_json createdDebtRecord(const nlohmann::ordered_json& body, const QString& id,
                                         const DemoWorld* world = nullptr, qint64 maker = DemoWorld::kShilan);
nlohmann::ordered_json createdEntryRecord(const nlohmann::ordered_json& body, const QString& id, const QString& debtId,
                                          const nlohmann::ordered_json* debt, const DemoWorld* world = nullptr,
                                          qint64 maker = DemoWorld::kShilan);

// The shared link token of a debt ("/d/<token>").
QString debtLinkToken(const QString& debtId);

class DebtRoutes {
public:
    explicit DebtRoutes(DemoWorld& world);
    // Over a world of its own.
    DebtRoutes();

    // The debts as Shilan sees them, newest first.
    const nlohmann::ordered_json& debts();
    // Answers as `viewer` sees the world.
    std::optional<Answer> handle(const RecordedRequest& r, qint64 viewer = DemoWorld::kShilan);
    // A debt `maker` created joins the world (newest first); a created entry its debt's entries, raising its
    // version. The records are as their maker sees them.
    void added(const nlohmann::ordered_json& debt, qint64 maker = DemoWorld::kShilan);
    void addedEntry(const QString& debtId, const nlohmann::ordered_json& entry, qint64 maker = DemoWorld::kShilan);
    DemoWorld& world() { return world_; }
    // Replaces the demo debts with `count` generated ones (all types, statuses and both currencies): the
    // benchmark's long list.
    void seedMany(int count);
    // Gives the stored debt `id` `count` more entries spread over the `months` months before this one (charges and
    // payments, now and then a waiting or rejected one): the benchmark's long timeline.
    void seedEntries(const QString& id, int count, int months);
    // Shilan's debts with invited people, in every state of their invitation: waiting (a valid link, an expired
    // one), joined by someone who can still be undone, never joined, and linked to a friend after a first name.
    void seedInvitations();
    // The stored records (as the debt's stored side sees them).
    const nlohmann::ordered_json* debt(const QString& id);
    nlohmann::ordered_json* mutableDebt(const QString& id);
    nlohmann::ordered_json* entry(const QString& entryId, QString* debtId = nullptr);

private:
    DebtRoutes(std::unique_ptr<DemoWorld> own, DemoWorld* world);
    // GET /api/v1/friends/{id}/summary: the balances and debt counts the viewer shares with that person.
    Answer summary(qint64 userId, qint64 viewer) const;
    Answer debtLink(const QList<QByteArray>& seg, qint64 viewer) const;
    std::unique_ptr<DemoWorld> own_;
    DemoWorld& world_;
    nlohmann::ordered_json shown_;
};

}  // namespace fake_api
