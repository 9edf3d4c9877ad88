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

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <coroutine>
#include <memory>

namespace bench {

// The fake product API as a server in another process would be: every request is answered on one thread of its
// own (the world is touched only there once the benchmark has set it up), and the answer resumes the sender from
// its own event loop, a later event than the one that asked. A frame that reaches the end of a list then pays
// for sending and for the answer's arrival, not for the server's routing and serialising.
class ServerThreadTransport : public Transport {
public:
    explicit ServerThreadTransport(std::shared_ptr<fake_api::ProductApi> api) : api_(std::move(api)) {
        server_.setMaxThreadCount(1);
        server_.setExpiryTimeout(-1);  // the same thread for the whole run
    }
    QCoro::Task<RawResponse> send(const HttpRequest& request) override {
        if (request.cancelToken && request.cancelToken->isCancelled())
            throw TransportFailure(FailureKind::cancelled, request);
        QFuture<std::optional<fake_api::Answer>> answered = QtConcurrent::run(
            &server_, [api = api_, r = fake_api::InProcessTransport::recorded(request)] { return api->handle(r); });
        const std::optional<fake_api::Answer> answer = co_await Arrival<std::optional<fake_api::Answer>>{answered};
        // A request given up while the server worked gets no answer, as a socket's abort leaves none.
        if (request.cancelToken && request.cancelToken->isCancelled())
            throw TransportFailure(FailureKind::cancelled, request);
        co_return fake_api::InProcessTransport::response(answer, request);
    }

private:
    // Resumes the awaiting coroutine from its thread's event loop even when the future is already done (the
    // QFuture awaiter of QCoro goes on at once then): the answer is always a later event.
    template <typename T>
    struct Arrival {
        QFuture<T> future;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting) {
            auto* watcher = new QFutureWatcher<T>();
            QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, awaiting] {
                watcher->deleteLater();
                awaiting.resume();
            });
            watcher->setFuture(future);
        }
        T await_resume() { return future.result(); }
    };

    std::shared_ptr<fake_api::ProductApi> api_;
    QThreadPool server_;
};

// The app's HTTP client over the fake API in process, sending `token`.
inline std::shared_ptr<ApiClient> inProcessClient(const std::shared_ptr<Transport>& transport, const QString& token) {
    HttpHeaders headers = baseHeaders();
    headers.set("Authorization", "Bearer " + token.toUtf8());
    headers.set("Accept-Language", "en");
    return std::make_shared<ApiClient>(std::make_shared<HttpClient>(
        HttpClientOptions{QStringLiteral("http://in-process.invalid/api/v1"), Timeouts{}, headers}, transport));
}

inline std::unique_ptr<fw::ProviderContainer> inProcessContainer(const std::shared_ptr<fake_api::ProductApi>& api,
                                                                 qint64 account, const QString& folder) {
    const auto client = inProcessClient(std::make_shared<ServerThreadTransport>(api), api->auth().issueToken(account));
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
