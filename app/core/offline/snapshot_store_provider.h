#pragma once
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store.h"

// The store over the supplied database, or none when no database was supplied.
extern const fw::Provider<std::shared_ptr<SnapshotStore>> snapshotStoreProvider;
