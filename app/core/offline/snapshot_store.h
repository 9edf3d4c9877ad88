#pragma once
// The last good answers per account, kept in the local database, so a screen can still show data when the
// server cannot be reached. Values are whatever JSON the caller saves; the store neither checks nor reads them.
#include "app/core/network/api_exception.h"
#include "app/core/offline/local_db.h"
#include "framework/async/detach.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class SnapshotStore {
public:
    static constexpr qint64 kKeepSeconds = 2592000;  // 30 days
    // The "account" of rows that belong to no account (the app's own text resources); server ids start at 1.
    static constexpr qint64 kAppRows = 0;

    explicit SnapshotStore(std::shared_ptr<LocalDb> db) : db_(std::move(db)) {}
    const std::shared_ptr<LocalDb>& db() const { return db_; }

    // The saved value, or none when nothing is saved or anything fails.
    QCoro::Task<std::optional<nlohmann::ordered_json>> load(qint64 accountId, QString key);
    // Replaces the saved value of this account and key; failures are swallowed.
    QCoro::Task<void> save(qint64 accountId, QString key, nlohmann::ordered_json value);
    // Deletes every row, of every account, saved more than 30 days ago; never fails.
    QCoro::Task<void> prune();
    // Deletes every row of every account; failures reach the caller.
    QCoro::Task<void> clearAll();

private:
    std::shared_ptr<LocalDb> db_;
};

// Starts save without waiting for it; the store is kept alive until the save ends.
void saveSnapshotDetached(std::shared_ptr<SnapshotStore> store, qint64 accountId, QString key,
                          nlohmann::ordered_json value);

// The fetch-with-snapshot rule, given the account and store read once by the caller (either may be absent):
// a good answer is saved (not awaited) and given; a network failure ("NETWORK_ERROR", "TIMEOUT") serves the saved
// object, else the fallback's record, else the same failure; every other failure passes unchanged.
template <typename T>
QCoro::Task<T> withSnapshot(std::optional<qint64> accountId, std::shared_ptr<SnapshotStore> store, QString key,
                            std::function<QCoro::Task<T>()> fetch,
                            std::function<T(const nlohmann::ordered_json&)> fromJson,
                            std::function<nlohmann::ordered_json(const T&)> toJson,
                            std::function<std::optional<T>()> fallback = {}) {
    std::optional<ApiException> offline;
    try {
        T result = co_await fetch();
        if (accountId && store) {
            // Started, not awaited: the caller gets the answer without waiting for the database.
            saveSnapshotDetached(store, *accountId, key, toJson(result));
        }
        co_return result;
    } catch (const ApiException& e) {
        if (!e.isNetwork()) throw;
        offline = e;
    }
    if (accountId && store) {
        auto saved = co_await store->load(*accountId, key);
        if (saved && saved->is_object()) {
            try {
                co_return fromJson(*saved);
            } catch (...) {
                // A snapshot that no longer reads counts as absent.
                qDebug().noquote() << "[kivora.db] snapshot" << key
                                   << "unreadable:" << fw::describe(std::current_exception());
            }
        }
    }
    if (fallback) {
        if (auto record = fallback()) co_return std::move(*record);
    }
    throw *offline;
}
