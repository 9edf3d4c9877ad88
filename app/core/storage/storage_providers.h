#pragma once
// The two stores have no value of their own: the boot creates them and supplies them to the root scope.
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "framework/providers/providers.h"

#include <memory>

extern const fw::Provider<std::shared_ptr<AppPrefs>> appPrefsProvider;
extern const fw::Provider<std::shared_ptr<TokenStore>> tokenStoreProvider;
