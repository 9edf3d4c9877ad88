/*
 * Stages that prepare a request and judge its result, run by HttpClient::fetch in the order of its
 * list. On the way out they stamp the session epoch, refuse some requests while offline and add
 * headers. On the way back they drop results of an earlier epoch, report whether the server was
 * reached and attach an ApiException to failures. The epoch and the Authorization header travel
 * with the request, so a result is judged by what was sent.
 */
#include "app/core/network/interceptors.h"

#include "app/core/config/env.h"
#include "app/core/storage/token_store.h"

bool sameOrigin(const QUrl& a, const QUrl& b) {
    if (!a.isValid() || !b.isValid() || a.host().isEmpty()) return false;
    auto defaultPort = [](const QUrl& u) {
        return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

// Session guard.

std::optional<TransportFailure> SessionGuardInterceptor::onRequest(HttpRequest& request) {
    // Stamped before sending, so that stale can compare it with the epoch at the time of the
    // result.
    request.extra[kEpochKey] = epoch_();
    fw::CancelToken epochToken = epochToken_();
    if (!request.cancelToken) {
        request.cancelToken = epochToken;
    } else if (!(*request.cancelToken == epochToken)) {
        // A token the caller cancelled before keeps its own cancellation; cancel() does nothing then. Held
        // weakly: the epoch's token keeps nothing once the caller lets its token go.
        epochToken.link(*request.cancelToken);
    }
    return std::nullopt;
}

bool SessionGuardInterceptor::stale(const HttpRequest& request) const {
    auto it = request.extra.find(kEpochKey);
    // A request without a stamp counts as current, for example one that an earlier request stage
    // rejected before this guard ran.
    if (it == request.extra.end() || it->second.typeId() != QMetaType::Int) return false;
    return it->second.toInt() != epoch_();
}

// Builds a new failure without the answer, so the stages after it see no status or body from the
// earlier session.
TransportFailure SessionGuardInterceptor::dropped(const HttpRequest& request) {
    return TransportFailure(FailureKind::cancelled, request, QStringLiteral("session changed"));
}

std::optional<TransportFailure> SessionGuardInterceptor::onResponse(HttpResponse& response) {
    if (stale(response.request)) return dropped(response.request);
    return std::nullopt;
}

TransportFailure SessionGuardInterceptor::onError(TransportFailure failure) {
    // Needed besides onResponse, because an error status or a transport failure never passes the
    // response stages.
    if (stale(failure.request)) return dropped(failure.request);
    return failure;
}

// Network status.

std::optional<TransportFailure> NetworkStatusInterceptor::onRequest(HttpRequest& request) {
    // A GET is still tried when no network is reported, and its outcome then updates the status
    // through onResponse or onError.
    if (request.method != "GET" && !hasNetwork_())
        return TransportFailure(FailureKind::connectionFailed, request, QStringLiteral("offline"));
    return std::nullopt;
}

std::optional<TransportFailure> NetworkStatusInterceptor::onResponse(HttpResponse&) {
    onReached_();
    return std::nullopt;
}

TransportFailure NetworkStatusInterceptor::onError(TransportFailure failure) {
    // An error status such as 500 carries an answer, which proves that the server was reached. A
    // cancelled request or a receive time-out without an answer changes nothing.
    if (failure.kind == FailureKind::connectionFailed || failure.kind == FailureKind::connectTimeout) onOffline_();
    else if (failure.answer) onReached_();
    return failure;
}

// Auth.

AuthInterceptor::AuthInterceptor(std::shared_ptr<TokenStore> store, QString baseUrl)
    : AuthInterceptor([store] { return store->token(); }, std::move(baseUrl)) {}

std::optional<TransportFailure> AuthInterceptor::onRequest(HttpRequest& request) {
    // An Authorization header that is already set wins over the stored token.
    if (request.headers.has("authorization")) return std::nullopt;
    // The URL is built from the base, so this always holds; the check keeps the token home should that change.
    if (!sameOrigin(QUrl(request.url, QUrl::StrictMode), base_)) return std::nullopt;
    // A stored token that was damaged never reaches the wire; the request goes without it.
    if (auto token = token_(); token && isHeaderSafeToken(*token))
        request.headers.set("Authorization", "Bearer " + token->toUtf8());
    return std::nullopt;
}

// Language and client info.

std::optional<TransportFailure> LanguageInterceptor::onRequest(HttpRequest& request) {
    request.headers.set("Accept-Language", currentLanguage_().toUtf8());
    return std::nullopt;
}

std::optional<TransportFailure> ClientInfoInterceptor::onRequest(HttpRequest& request) {
    request.headers.set("X-App-Platform", AppPlatform::apiName().toUtf8());
    if (auto version = appVersion_()) request.headers.set("X-App-Version", version->toUtf8());
    else request.headers.remove("X-App-Version");
    return std::nullopt;
}

// Errors.

TransportFailure ErrorInterceptor::onError(TransportFailure failure) {
    ApiException error = ApiException::fromTransport(failure);
    // A 401 to a request without the header, such as a sign-in, leaves the session alone. The
    // callback runs before fetch throws the failure to its caller.
    if (error.statusCode() == 401 && failure.request.headers.has("authorization")) onUnauthorized_();
    // Replaces a short text such as "offline"; kind, answer and request stay as they were.
    failure.error = std::move(error);
    return failure;
}
