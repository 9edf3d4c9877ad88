#include "app/core/startup/app_boot.h"

#include "app/core/offline/local_db_provider.h"
#include "app/core/storage/storage_providers.h"

std::vector<fw::Override> AppBoot::overrides() const {
    return {
        appPrefsProvider.overrideWithValue(prefs),
        tokenStoreProvider.overrideWithValue(tokens),
        localDbProvider.overrideWithValue(db),
    };
}
