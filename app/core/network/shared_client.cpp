/*
 * Turns the app's live objects into plain functions and builds the HTTP client from them.
 * sharedClientParts() wraps the epoch, the online status and the auth events in lambdas, and
 * makeSharedHttpClient() hands these to the interceptors, so the client itself knows none of those
 * objects. The lambdas read current state when called, which is how one client keeps working
 * across an account change.
 */
#include "app/core/network/shared_client.h"

#include "app/core/network/auth_events.h"
#include "app/core/network/interceptors.h"
#include "app/core/network/online_status.h"
#include "app/core/network/session_epoch.h"
#include "app/core/network/stored_session.h"

#include <QPointer>

std::shared_ptr<HttpClient> makeSharedHttpClient(SharedClientParts p) {
    HttpClientOptions o;
    o.baseUrl = p.baseUrl;
    o.timeouts = p.timeouts;
    o.headers = baseHeaders();
    std::vector<std::shared_ptr<Interceptor>> stages{
        std::make_shared<SessionGuardInterceptor>(p.epoch, p.epochToken),
        std::make_shared<NetworkStatusInterceptor>(p.hasNetwork, p.onOffline, p.onReached),
        std::make_shared<AuthInterceptor>(p.token, p.baseUrl),
        std::make_shared<LanguageInterceptor>(p.language),
        std::make_shared<ClientInfoInterceptor>(p.appVersion),
        std::make_shared<ErrorInterceptor>(p.onUnauthorized),
    };
    return std::make_shared<HttpClient>(std::move(o), std::move(p.transport), std::move(stages));
}

SharedClientParts sharedClientParts(QString baseUrl, std::shared_ptr<Transport> transport, SessionEpoch* epoch,
                                    std::function<std::optional<QString>()> token, OnlineStatus* online,
                                    std::function<QString()> language,
                                    std::function<std::optional<QString>()> appVersion, AuthEvents* events) {
    // Guarded pointers turn null when their object is destroyed, so a late callback from a request
    // does nothing instead of touching freed memory.
    QPointer<OnlineStatus> status(online);
    QPointer<AuthEvents> authEvents(events);
    SharedClientParts p;
    p.baseUrl = std::move(baseUrl);
    p.transport = std::move(transport);
    // The raw pointer is read at call time: after next() the same two functions give the new
    // number and the new token. It has no guard, so the epoch must outlive them.
    p.epoch = [epoch] { return epoch->value(); };
    p.epochToken = [epoch] { return epoch->token(); };
    p.token = std::move(token);
    // With the status gone, the network counts as present.
    p.hasNetwork = [status] { return status ? status->hasNetwork() : true; };
    p.onOffline = [status] {
        if (status) status->requestFailedOffline();
    };
    p.onReached = [status] {
        if (status) status->requestSucceeded();
    };
    p.language = std::move(language);
    p.appVersion = std::move(appVersion);
    p.onUnauthorized = [authEvents] {
        if (authEvents) authEvents->emitUnauthorized();
    };
    return p;
}
