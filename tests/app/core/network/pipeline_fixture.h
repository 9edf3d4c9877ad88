/*
 * Builds the app's shared HTTP client around parts a test can reach and change, and turns a task's
 * outcome into an ApiException to compare.
 */
#pragma once
// The shared client over a FakeTransport, with the epoch, online status, token and auth events a test changes.
#include "app/core/network/api_client.h"
#include "app/core/network/auth_events.h"
#include "app/core/network/online_status.h"
#include "app/core/network/session_epoch.h"
#include "app/core/network/shared_client.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <QSignalSpy>

// The epoch, status and events are handed over by address, so they are declared before the client
// and destroyed after it.
struct Pipeline {
    std::shared_ptr<fake_api::FakeTransport> fake = std::make_shared<fake_api::FakeTransport>();
    SessionEpoch epoch;
    OnlineStatus online;
    AuthEvents events;
    std::optional<QString> token = QStringLiteral("secret-token");
    QString language = QStringLiteral("ckb");
    std::optional<QString> version = QStringLiteral("1.4.2");
    std::shared_ptr<HttpClient> http;
    std::unique_ptr<ApiClient> api;

    explicit Pipeline(QString baseUrl = QStringLiteral("https://api.kivora.test/api/v1"),
                      std::shared_ptr<Transport> transport = nullptr, Timeouts timeouts = {}) {
        // Token, language and version go in as callbacks, so a test can change the fields after
        // construction. They capture this, so a Pipeline must stay where it was built.
        auto parts = sharedClientParts(
            baseUrl, transport ? transport : fake, &epoch, [this] { return token; }, &online,
            [this] { return language; }, [this] { return version; }, &events);
        parts.timeouts = timeouts;
        http = makeSharedHttpClient(std::move(parts));
        api = std::make_unique<ApiClient>(http);
    }

    const HttpRequest& last() const { return fake->requests().last(); }
};

// Without an exception it returns NO_ERROR with status 0; other exception types pass through.
template <typename T>
ApiException apiErrorOf(QCoro::Task<T> task) {
    try {
        testing_support::runTask(std::move(task));
    } catch (const ApiException& e) { return e; }
    return ApiException(0, QStringLiteral("NO_ERROR"));
}
