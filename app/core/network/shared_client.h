#pragma once
// The shared HTTP client of the app: base URL, time-outs 15 s connect / 60 s send / 30 s receive, the default
// headers, and the six interceptors in their order. The container's provider builds it from these parts.
#include "app/core/network/http_client.h"

#include <functional>
#include <memory>

class AuthEvents;
class OnlineStatus;
class SessionEpoch;

struct SharedClientParts {
    QString baseUrl;
    std::shared_ptr<Transport> transport;
    std::function<int()> epoch;
    std::function<fw::CancelToken()> epochToken;
    std::function<std::optional<QString>()> token;
    std::function<bool()> hasNetwork;
    std::function<void()> onOffline;
    std::function<void()> onReached;
    std::function<QString()> language;
    std::function<std::optional<QString>()> appVersion;
    std::function<void()> onUnauthorized;
    Timeouts timeouts;  // the defaults are the shared client's
};

std::shared_ptr<HttpClient> makeSharedHttpClient(SharedClientParts parts);

// The same over the app's objects (the epoch, the online status and the auth events must outlive the client).
SharedClientParts sharedClientParts(QString baseUrl, std::shared_ptr<Transport> transport, SessionEpoch* epoch,
                                    std::function<std::optional<QString>()> token, OnlineStatus* online,
                                    std::function<QString()> language,
                                    std::function<std::optional<QString>()> appVersion, AuthEvents* events);
