/*
 * Shared groundwork for the outbox tests: a hand-moved clock, builders for queued items, a fixture
 * with a real store on a temporary database, and a scripted sender. Items go in through the store,
 * while row() and count() read the table by SQL, so a test can check what was stored without
 * relying on the store's own reading. Time stands still until a test calls advance(), which makes
 * due times and leases exact.
 */
#pragma once
#include "app/core/outbox/application/outbox_actions.h"
#include "app/core/outbox/data/outbox_store.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

using testing_support::runTask;
using json = nlohmann::ordered_json;

// A clock the test moves by hand, shared by every store and sync of a test.
struct TestClock {
    std::shared_ptr<fw::Instant> t = std::make_shared<fw::Instant>(fw::Instant::fromMicros(1'800'000'000'000'000));
    std::function<fw::Instant()> fn() const {
        // The closure holds the shared instant, not the TestClock, so it sees later advances and
        // stays valid after the clock object is gone.
        auto p = t;
        return [p] { return *p; };
    }
    void advance(std::chrono::seconds s) { *t = *t + s; }
    fw::Instant now() const { return *t; }
};

inline OutboxItem makeItem(qint64 account, fw::Instant created, OutboxKind kind = OutboxKind::recordEntry) {
    OutboxItem i;
    i.id = newOutboxId();
    i.accountId = account;
    i.kind = kind;
    // Only an entry belongs to an existing debt; for other kinds debtId stays unset.
    if (kind == OutboxKind::recordEntry) i.debtId = "debt-1";
    i.payload = json{{"kind", "payment"}, {"amount", "1000"}};
    i.display = OutboxDisplay{"Aram", Currency::iqd, QString("Rent"), 1000};
    // Both times are equal, so the item is due from the moment it was created; tests that need a
    // delay move nextAttemptAt afterwards.
    i.createdAt = i.nextAttemptAt = created;
    return i;
}

// Writes a raw row, for rows this build cannot read.
inline void insertRaw(const std::shared_ptr<LocalDb>& db, QString id, qint64 account, QString kind, qint64 created) {
    runTask(db->run<int>(
        [=](SqlConnection& c) {
            // created is bound twice, for next_attempt_at and created_at, and goes in as the raw
            // column value, in seconds and not microseconds.
            return c.execute(
                "INSERT INTO outbox_rows (id, account_id, kind, payload, display, status, next_attempt_at, "
                "created_at) VALUES (?, ?, ?, '{}', '{\"name\":\"x\",\"currency\":\"IQD\"}', 'queued', ?, ?)",
                {id, account, kind, created, created});
        },
        {LocalDb::kOutboxRows}));
}

// Members are built in the order written: the database path needs dir, and the store needs db and
// clock. Keep that order, which also takes the store and database down before the folder is
// deleted.
struct StoreFixture : ::testing::Test {
    QTemporaryDir dir;
    TestClock clock;
    std::shared_ptr<LocalDb> db = LocalDb::openAt(dir.path() + "/kivora.sqlite");
    std::shared_ptr<OutboxStore> store = std::make_shared<OutboxStore>(db, clock.fn());

    OutboxItem added(qint64 account = 1, std::optional<fw::Instant> created = std::nullopt,
                     OutboxKind kind = OutboxKind::recordEntry) {
        OutboxItem i = makeItem(account, created.value_or(clock.now()), kind);
        runTask(store->add(i));
        return i;
    }
    OutboxRow row(const QString& id) {
        return runTask(db->run<OutboxRow>([id](SqlConnection& c) {
            return OutboxRow::read(c.select("SELECT * FROM outbox_rows WHERE id = ?", {id}).first());
        }));
    }
    qint64 count() {
        return runTask(db->run<qint64>(
            [](SqlConnection& c) { return c.select("SELECT COUNT(*) AS n FROM outbox_rows").first().integer("n"); }));
    }
};

// A sender that answers from a script and records what it was asked.
struct FakeOutboxApi : OutboxApi {
    using SendOutcome = std::function<OutboxResult(const OutboxItem&)>;
    std::deque<SendOutcome> sends;
    // Gives "up-1", then "up-2" and so on. It captures this, so the fake must not be copied or
    // moved; a test may replace it.
    std::function<QString(const QString&)> uploader = [this](const QString&) {
        return QString("up-%1").arg(++uploadCount);
    };
    int uploadCount = 0;
    QList<QPair<QString, QStringList>> sent;  // (item id, upload ids)
    QStringList uploads;

    QCoro::Task<OutboxResult> send(OutboxItem item, QStringList uploadIds) override {
        // Recorded before the script is consulted, so attempts that go on to fail are counted as
        // well.
        sent.append({item.id, uploadIds});
        if (sends.empty()) throw std::runtime_error("unscripted send");
        auto outcome = sends.front();
        // Removed before it runs, so an outcome that throws is used up and the next attempt gets
        // the next one.
        sends.pop_front();
        co_return outcome(item);
    }
    QCoro::Task<QString> upload(QString path) override {
        uploads.append(path);
        co_return uploader(path);
    }
    // deliver() and fail() append to one queue, so the order of the calls is the order in which
    // sends are answered.
    void deliver() {
        sends.push_back([](const OutboxItem& i) {
            return OutboxResult{i.kind, json{{"id", "created-1"}}, std::nullopt, std::nullopt};
        });
    }
    void fail(ApiException e) {
        sends.push_back([e](const OutboxItem&) -> OutboxResult { throw e; });
    }
};
