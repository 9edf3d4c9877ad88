#include "app/core/offline/snapshot_store.h"

QCoro::Task<void> SnapshotStore::prune() {
    // The snapshot table arrives with the offline cache; until then there is nothing to prune.
    co_return;
}
