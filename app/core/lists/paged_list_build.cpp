/*
 * Gathers what a paged list takes from the container while its provider is built, and hands
 * account-bound providers to the data refresher.
 */
#include "app/core/lists/paged_list_build.h"

#include "app/core/data/account_scope.h"
#include "app/core/data/data_refresher.h"
#include "app/core/lists/paged_snapshots.h"
#include "app/core/offline/snapshot_store_provider.h"

PagedEnvironment pagedEnvironment(fw::Ref& ref) {
    PagedEnvironment env;
    env.accountId = AccountScope::watchAccount(ref);
    // Without a store, env.snapshots stays as PagedEnvironment initialises it.
    if (auto store = ref.read(snapshotStoreProvider)) env.snapshots = std::make_shared<SnapshotStorePages>(store);
    return env;
}

void keepPagedListForAccount(fw::Ref& ref) { ref.read(dataRefresherProvider)->keepForAccount(ref); }
