/*
 * Forwards the lists' loads and saves to the app's store, each coroutine holding its own reference
 * until the store's task ends.
 */
#include "app/core/lists/paged_snapshots.h"

QCoro::Task<std::optional<nlohmann::ordered_json>> SnapshotStorePages::load(qint64 accountId, QString key) {
    auto store = store_;  // kept alive across the await
    co_return co_await store->load(accountId, std::move(key));
}

QCoro::Task<void> SnapshotStorePages::save(qint64 accountId, QString key, nlohmann::ordered_json value) {
    // Held for the await, as in load.
    auto store = store_;
    co_await store->save(accountId, std::move(key), std::move(value));
}
