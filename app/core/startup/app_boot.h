#pragma once
// The result of the boot: the objects the root scope is built with.
#include "framework/providers/providers.h"

#include <functional>
#include <memory>
#include <vector>

class AppPrefs;
class TokenStore;
class LocalDb;
class OutboxBackground;
namespace fw {
class SecureStorage;
}

// Start-up work that neither the splash nor the first screen needs (pruning old snapshots): the root app runs it
// once it has drawn its first screen past the splash. Nothing by default.
using StartupHousekeeping = std::function<void()>;
extern const fw::Provider<StartupHousekeeping> startupHousekeepingProvider;

struct AppBoot {
    std::shared_ptr<AppPrefs> prefs;
    std::shared_ptr<TokenStore> tokens;
    std::shared_ptr<LocalDb> db;
    std::shared_ptr<OutboxBackground> background;
    // The secure storage the token store was made with.
    std::shared_ptr<fw::SecureStorage> secureStorage;
    // What the boot leaves for after the first screen; none when empty.
    StartupHousekeeping housekeeping;

    // The core's overrides of the root scope, in order: preferences, tokens, database, secure storage, the
    // housekeeping. Plain values:
    // the container never rebuilds or disposes them. The features add theirs (the background hook) through the
    // registry.
    std::vector<fw::Override> overrides() const;
};
