/*
 * Stores JSON answers as text, one row per account and key, with LocalDb running the statements.
 * Loading, saving and pruning catch their failures and log them, so a caller sees at worst a
 * missing value, while clearAll lets failures through. The writes name the snapshot table, which
 * makes watches on it run again.
 */
#include "app/core/offline/snapshot_store.h"

#include "app/core/offline/db_rows.h"
#include "framework/async/detach.h"
#include "framework/platform/bounded_json.h"

#include <QDebug>

using json = nlohmann::ordered_json;

QCoro::Task<std::optional<json>> SnapshotStore::load(qint64 accountId, QString key) {
    try {
        auto text = co_await db_->run<std::optional<QString>>([accountId, key](SqlConnection& c) {
            auto rows = c.select("SELECT json FROM snapshot_rows WHERE account_id=? AND key=?", {accountId, key});
            return rows.isEmpty() ? std::nullopt : std::optional(rows.first().text(QStringLiteral("json")));
        });
        // No row, a failed select and text that does not parse all give the caller the same empty
        // result.
        if (!text) co_return std::nullopt;
        co_return fw::parseBoundedJson(text->toUtf8());
    } catch (...) {
        qDebug().noquote() << "[kivora.db] snapshot" << key << "not read:" << fw::describe(std::current_exception());
        co_return std::nullopt;
    }
}

QCoro::Task<void> SnapshotStore::save(qint64 accountId, QString key, json value) {
    try {
        // The JSON text and the time are made before the job is queued, so saved_at is the moment
        // of the call, not of the write.
        SnapshotRowsCompanion row{accountId, key, QString::fromStdString(value.dump()), fw::Instant::systemNow()};
        co_await db_->run<int>(
            [row](SqlConnection& c) {
                row.upsert(c);
                return 0;
            },
            {LocalDb::kSnapshotRows});
    } catch (...) {
        qDebug().noquote() << "[kivora.db] snapshot" << key << "not saved:" << fw::describe(std::current_exception());
    }
}

QCoro::Task<void> SnapshotStore::prune() {
    try {
        // With the clock at 10000000 seconds the cutoff is 7408000; a row saved at exactly that
        // second stays.
        const qint64 cutoff = toDbSeconds(fw::Instant::systemNow()) - kKeepSeconds;
        co_await db_->run<int>(
            [cutoff](SqlConnection& c) { return c.execute("DELETE FROM snapshot_rows WHERE saved_at < ?", {cutoff}); },
            {LocalDb::kSnapshotRows});
    } catch (...) {
        qDebug().noquote() << "[kivora.db] old snapshots not pruned:" << fw::describe(std::current_exception());
    }
}

QCoro::Task<void> SnapshotStore::clearAll() {
    co_await db_->run<int>([](SqlConnection& c) { return c.execute("DELETE FROM snapshot_rows"); },
                           {LocalDb::kSnapshotRows});
}

namespace {
// The coroutine's own parameter holds the store, because save uses its members after the detached
// caller has returned.
QCoro::Task<void> saveHolding(std::shared_ptr<SnapshotStore> store, qint64 accountId, QString key, json value) {
    co_await store->save(accountId, std::move(key), std::move(value));
}
}  // namespace

void saveSnapshotDetached(std::shared_ptr<SnapshotStore> store, qint64 accountId, QString key, json value) {
    fw::detach(saveHolding(std::move(store), accountId, std::move(key), std::move(value)), "[kivora.db] snapshot save");
}
