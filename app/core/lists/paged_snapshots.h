/*
 * Adapts the app's SnapshotStore to the interface that paged lists load and save through, sharing
 * ownership of the store and passing account, key and value on unchanged.
 */
#pragma once
// The app's snapshot store as the paged lists' offline copy.
#include "app/core/lists/paged_snapshot_store.h"
#include "app/core/offline/snapshot_store.h"

#include <memory>

class SnapshotStorePages : public PagedSnapshotStore {
public:
    explicit SnapshotStorePages(std::shared_ptr<SnapshotStore> store) : store_(std::move(store)) {}
    QCoro::Task<std::optional<nlohmann::ordered_json>> load(qint64 accountId, QString key) override;
    QCoro::Task<void> save(qint64 accountId, QString key, nlohmann::ordered_json value) override;

private:
    std::shared_ptr<SnapshotStore> store_;
};
