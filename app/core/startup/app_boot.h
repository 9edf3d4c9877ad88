#pragma once
// The result of the boot: the four objects the root scope is built with.
#include <memory>

class AppPrefs;
class TokenStore;
class LocalDb;
class OutboxBackground;

struct AppBoot {
    std::shared_ptr<AppPrefs> prefs;
    std::shared_ptr<TokenStore> tokens;
    std::shared_ptr<LocalDb> db;
    std::shared_ptr<OutboxBackground> background;
};
