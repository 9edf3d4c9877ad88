#pragma once
// The result of the boot: the objects the root scope is built with.
#include "framework/providers/providers.h"

#include <memory>
#include <vector>

class AppPrefs;
class TokenStore;
class LocalDb;
class OutboxBackground;
namespace fw {
class SecureStorage;
}

struct AppBoot {
    std::shared_ptr<AppPrefs> prefs;
    std::shared_ptr<TokenStore> tokens;
    std::shared_ptr<LocalDb> db;
    std::shared_ptr<OutboxBackground> background;
    // The secure storage the token store was made with.
    std::shared_ptr<fw::SecureStorage> secureStorage;

    // The core's overrides of the root scope, in order: preferences, tokens, database, secure storage. Plain values:
    // the container never rebuilds or disposes them. The features add theirs (the background hook) through the
    // registry.
    std::vector<fw::Override> overrides() const;
};
