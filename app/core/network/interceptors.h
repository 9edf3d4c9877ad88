#pragma once
// The six interceptors of the shared client, installed in this order: session guard, network status, auth,
// language, client info, error.
#include "app/core/network/interceptor.h"

#include <QUrl>
#include <functional>
#include <optional>

class TokenStore;

// Stamps each request with the session epoch and gives it the epoch's cancel token; an answer or failure of a
// request of an older epoch becomes a cancellation.
class SessionGuardInterceptor : public Interceptor {
public:
    static inline const QString kEpochKey = QStringLiteral("session_epoch");
    SessionGuardInterceptor(std::function<int()> epoch, std::function<fw::CancelToken()> epochToken)
        : epoch_(std::move(epoch)), epochToken_(std::move(epochToken)) {}

    std::optional<TransportFailure> onRequest(HttpRequest& request) override;
    std::optional<TransportFailure> onResponse(HttpResponse& response) override;
    TransportFailure onError(TransportFailure failure) override;

private:
    bool stale(const HttpRequest& request) const;
    static TransportFailure dropped(const HttpRequest& request);
    std::function<int()> epoch_;
    std::function<fw::CancelToken()> epochToken_;
};

// Refuses writes while the device has no network, and tells the online status what each request found.
class NetworkStatusInterceptor : public Interceptor {
public:
    NetworkStatusInterceptor(std::function<bool()> hasNetwork, std::function<void()> onOffline,
                             std::function<void()> onReached)
        : hasNetwork_(std::move(hasNetwork)), onOffline_(std::move(onOffline)), onReached_(std::move(onReached)) {}

    std::optional<TransportFailure> onRequest(HttpRequest& request) override;
    std::optional<TransportFailure> onResponse(HttpResponse& response) override;
    TransportFailure onError(TransportFailure failure) override;

private:
    std::function<bool()> hasNetwork_;
    std::function<void()> onOffline_;
    std::function<void()> onReached_;
};

// Adds the bearer token held in memory, only to requests for the API's own scheme, host and port.
class AuthInterceptor : public Interceptor {
public:
    AuthInterceptor(std::function<std::optional<QString>()> token, QString baseUrl)
        : token_(std::move(token)), base_(baseUrl, QUrl::StrictMode) {}
    AuthInterceptor(std::shared_ptr<TokenStore> store, QString baseUrl);

    std::optional<TransportFailure> onRequest(HttpRequest& request) override;

private:
    std::function<std::optional<QString>()> token_;
    QUrl base_;
};

class LanguageInterceptor : public Interceptor {
public:
    explicit LanguageInterceptor(std::function<QString()> currentLanguage)
        : currentLanguage_(std::move(currentLanguage)) {}
    std::optional<TransportFailure> onRequest(HttpRequest& request) override;

private:
    std::function<QString()> currentLanguage_;
};

class ClientInfoInterceptor : public Interceptor {
public:
    explicit ClientInfoInterceptor(std::function<std::optional<QString>()> appVersion)
        : appVersion_(std::move(appVersion)) {}
    std::optional<TransportFailure> onRequest(HttpRequest& request) override;

private:
    std::function<std::optional<QString>()> appVersion_;
};

// Turns every failure into its ApiException (attached to the failure) and announces a refused token.
class ErrorInterceptor : public Interceptor {
public:
    explicit ErrorInterceptor(std::function<void()> onUnauthorized) : onUnauthorized_(std::move(onUnauthorized)) {}
    TransportFailure onError(TransportFailure failure) override;

private:
    std::function<void()> onUnauthorized_;
};

// True when both URLs have the same scheme, host and port.
bool sameOrigin(const QUrl& a, const QUrl& b);
