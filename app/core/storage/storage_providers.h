#pragma once
// The stores have no value of their own: the boot creates them and supplies them to the root scope.
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/providers.h"

#include <memory>

extern const fw::Provider<std::shared_ptr<AppPrefs>> appPrefsProvider;
extern const fw::Provider<std::shared_ptr<TokenStore>> tokenStoreProvider;
// The one secure-storage configuration of the app: the token store and the lock store share it.
extern const fw::Provider<std::shared_ptr<fw::SecureStorage>> secureStorageProvider;
