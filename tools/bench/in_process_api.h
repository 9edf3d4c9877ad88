#pragma once
// The container the page benchmarks run in: the app's own HTTP client over the fake product API in process,
// signed in as `account`, with a local database in `folder`.
#include "app/core/data/account_scope.h"
#include "app/core/network/api_client.h"
#include "app/core/network/http_client.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/stored_session.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/storage/token_store.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/container.h"
#include "tests/support/fake_api/in_process_transport.h"
#include "tests/support/fake_api/product_api.h"

#include <memory>

namespace bench {

// The app's HTTP client over the fake API in process, sending `token`.
inline std::shared_ptr<ApiClient> inProcessClient(const std::shared_ptr<fake_api::InProcessTransport>& transport,
                                                  const QString& token) {
    HttpHeaders headers = baseHeaders();
    headers.set("Authorization", "Bearer " + token.toUtf8());
    headers.set("Accept-Language", "en");
    return std::make_shared<ApiClient>(std::make_shared<HttpClient>(
        HttpClientOptions{QStringLiteral("http://in-process.invalid/api/v1"), Timeouts{}, headers}, transport));
}

inline std::unique_ptr<fw::ProviderContainer> inProcessContainer(const std::shared_ptr<fake_api::ProductApi>& api,
                                                                 qint64 account, const QString& folder) {
    const auto client = inProcessClient(std::make_shared<fake_api::InProcessTransport>(api),
                                        api->auth().issueToken(account));
    return std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
        localDbProvider.overrideWithValue(LocalDb::openAt(folder + QStringLiteral("/kivora.sqlite"))),
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(
            std::make_shared<SecureTokenStore>(std::make_shared<fw::MemorySecureStorage>()))),
        accountIdProvider.overrideWithValue(std::optional<qint64>(account)),
        apiClientProvider.overrideWithValue(client),
    });
}

}  // namespace bench
