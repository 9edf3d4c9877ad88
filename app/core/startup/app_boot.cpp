/*
 * Passes the objects made by the boot to the root scope as fixed provider values.
 */
#include "app/core/startup/app_boot.h"

#include "app/core/offline/local_db_provider.h"
#include "app/core/storage/storage_providers.h"
#include "framework/platform/secure_storage.h"

// The default is an empty std::function, and calling one throws std::bad_function_call, so test it
// before running it.
const fw::Provider<StartupHousekeeping> startupHousekeepingProvider("startupHousekeepingProvider",
                                                                    [](fw::Ref&) { return StartupHousekeeping(); });

// fallbackBoot sets no housekeeping, so that override can carry an empty function too.
std::vector<fw::Override> AppBoot::overrides() const {
    return {
        appPrefsProvider.overrideWithValue(prefs),
        tokenStoreProvider.overrideWithValue(tokens),
        localDbProvider.overrideWithValue(db),
        // A boot put together by hand (tests) may name none: an in-memory store then, never a file.
        secureStorageProvider.overrideWithValue(secureStorage ? secureStorage
                                                              : std::make_shared<fw::MemorySecureStorage>()),
        startupHousekeepingProvider.overrideWithValue(housekeeping),
    };
}
