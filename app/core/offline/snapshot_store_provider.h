#pragma once
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store.h"

// The store over the supplied database, or none when no database was supplied.
inline const auto snapshotStoreProvider =
    fw::Provider<std::shared_ptr<SnapshotStore>>("snapshotStoreProvider", [](fw::Ref& ref) -> std::shared_ptr<SnapshotStore> {
        try {
            return std::make_shared<SnapshotStore>(ref.watch(localDbProvider));
        } catch (const std::exception&) {
            return nullptr;
        }
    });
