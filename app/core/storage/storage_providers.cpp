/*
 * Defines the three storage providers through mustOverride, each under its own name, since their
 * values come from the boot and not from here.
 */
#include "app/core/storage/storage_providers.h"

const fw::Provider<std::shared_ptr<AppPrefs>> appPrefsProvider =
    fw::Provider<std::shared_ptr<AppPrefs>>::mustOverride("appPrefsProvider");

const fw::Provider<std::shared_ptr<TokenStore>> tokenStoreProvider =
    fw::Provider<std::shared_ptr<TokenStore>>::mustOverride("tokenStoreProvider");

const fw::Provider<std::shared_ptr<fw::SecureStorage>> secureStorageProvider =
    fw::Provider<std::shared_ptr<fw::SecureStorage>>::mustOverride("secureStorageProvider");
