#pragma once
// A stand-alone client for background work outside the container: the stored token and the stored language,
// fixed when built; no interceptors (no epoch, no offline refusal, no online-status feed, no unauthorized event).
#include "app/core/network/http_client.h"

#include "framework/platform/secure_storage.h"

#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <memory>

class AppPrefs;

struct StoredSessionOptions {
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds receiveTimeout{15000};
};

// What the client is built from; system() is the app's own. The base URL of the system deps is the build's.
struct StoredSessionDeps {
    std::shared_ptr<fw::SecureStorage> secureStorage;
    std::function<QCoro::Task<std::shared_ptr<AppPrefs>>()> openPrefs;
    std::function<std::shared_ptr<Transport>()> makeTransport;
    QString baseUrl;
    std::function<std::optional<QString>()> appVersion;
    static StoredSessionDeps system();
};

// None when no token is stored (then nothing else is read).
QCoro::Task<std::shared_ptr<HttpClient>> storedSessionClient(StoredSessionOptions options = {});
QCoro::Task<std::shared_ptr<HttpClient>> storedSessionClient(StoredSessionOptions options, StoredSessionDeps deps);

// The headers and time-outs shared by every client of the app (Accept, Content-Type).
HttpHeaders baseHeaders();
