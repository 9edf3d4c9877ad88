#pragma once
// The side of the outbox the rest of the app talks to: write (store durably, try at once), send again, discard,
// the single-flight queue run and the next due time. It reads the store, the account and the sender at every
// call, so it follows sign-in and sign-out without being rebuilt.
#include "app/core/outbox/application/outbox_sync.h"
#include "app/core/outbox/data/outbox_files.h"
#include "framework/async/completer.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <variant>

// Where a delivered write goes: the returned debt or entry into the entity store, then DebtChanged to the data
// refresher. The entity store and the refresher implement it when they land.
class OutboxSentSink {
public:
    virtual ~OutboxSentSink() = default;
    virtual void putDebt(const nlohmann::ordered_json& debt) = 0;
    virtual void putEntry(const nlohmann::ordered_json& entry) = 0;
    virtual void debtChanged(const std::optional<QString>& debtId) = 0;
};

struct Queued {};
struct SentNow {
    OutboxResult value;
};
using Outboxed = std::variant<Queued, SentNow>;

struct OutboxActionsDeps {
    std::function<std::shared_ptr<OutboxStore>()> store;  // none without a database
    std::function<std::optional<qint64>()> accountId;     // none while nobody is signed in
    // The sender over the REST client; files given limits uploads to the outbox's own copies.
    std::function<std::shared_ptr<OutboxApi>(std::shared_ptr<OutboxFiles> files)> api;
    std::function<bool()> hasNetwork;  // the device fact of the online status
    std::shared_ptr<OutboxFiles> files;
    std::shared_ptr<OutboxSentSink> sink;
    OutboxStore::Clock now;  // the app clock
    OutboxRandom random;
};

// Made with std::make_shared: a queue run keeps its actions alive until it ends.
class OutboxActions : public std::enable_shared_from_this<OutboxActions> {
public:
    explicit OutboxActions(OutboxActionsDeps deps);

    // Fails with the server's ApiException when the server refused the write (the item and its photos are gone).
    QCoro::Task<Outboxed> write(OutboxDisplay display, OutboxKind kind, nlohmann::ordered_json body,
                                QList<OutboxPhotoInput> photos, std::optional<QString> debtId = std::nullopt,
                                bool queueable = true);
    QCoro::Task<std::optional<OutboxAttempt>> tryAgain(QString id);
    QCoro::Task<bool> discard(QString id);
    // One run at a time; a later call joins it. A later call that asks for every item at once is remembered:
    // the run goes round again with that flag before the joined callers are told it ended.
    QCoro::Task<void> sync(bool includeNotDue);
    QCoro::Task<std::optional<fw::Instant>> nextDue();

    bool syncInFlight() const { return !inFlight_.expired(); }

private:
    std::shared_ptr<OutboxSync> makeSync() const;
    QCoro::Task<void> runOnce(bool includeNotDue);
    QCoro::Task<OutboxResult> sendDirect(OutboxItem item, QList<OutboxPhotoInput> photos);
    void sent(const OutboxSent& s) const;

    struct Run;

    OutboxActionsDeps deps_;
    // The run in flight, for later callers to join; the run's own frame owns it.
    std::weak_ptr<Run> inFlight_;
    bool pendingNow_ = false;
};
