#pragma once
// The container's providers of server access. All are kept for the whole run once built.
// Tests override transportProvider (a FakeTransport), apiBaseUrlProvider (the loopback server) and
// connectivityMonitorProvider (a fake monitor); a release build never overrides them.
#include "app/core/network/api_client.h"
#include "app/core/network/auth_events.h"
#include "app/core/network/online_status.h"
#include "app/core/network/qt_transport.h"
#include "app/core/network/session_epoch.h"
#include "framework/providers/providers.h"

#include <memory>

// The session epoch; advanced by the session when the signed-in account changes.
extern const fw::Provider<std::shared_ptr<SessionEpoch>> sessionEpochProvider;
extern const fw::Provider<std::shared_ptr<AuthEvents>> authEventsProvider;

extern const fw::Provider<std::shared_ptr<ConnectivityMonitor>> connectivityMonitorProvider;
extern const fw::Provider<std::shared_ptr<NetworkAvailability>> networkAvailableProvider;
extern const fw::NotifierProvider<OnlineStatus> onlineStatusProvider;

extern const fw::Provider<QString> apiBaseUrlProvider;
// A demo build's own CA, for the configured API host and port only; none in production. The API transport and the
// picture loader both take this one trust.
extern const fw::Provider<std::optional<ExtraTrust>> extraTrustProvider;
extern const fw::Provider<std::shared_ptr<Transport>> transportProvider;
extern const fw::Provider<std::shared_ptr<HttpClient>> httpClientProvider;
extern const fw::Provider<std::shared_ptr<ApiClient>> apiClientProvider;
