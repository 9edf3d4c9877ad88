/*
 * Builds the snapshot store over the provided database and turns a standard exception on the way
 * into a null store.
 */
#include "app/core/offline/snapshot_store_provider.h"

const fw::Provider<std::shared_ptr<SnapshotStore>> snapshotStoreProvider(
    "snapshotStoreProvider", [](fw::Ref& ref) -> std::shared_ptr<SnapshotStore> {
        try {
            return std::make_shared<SnapshotStore>(ref.watch(localDbProvider));
        } catch (const std::exception&) { return nullptr; }
    });
