#include "app/core/network/network_providers.h"

#include "app/core/config/env.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/qt_transport.h"
#include "app/core/network/shared_client.h"
#include "app/core/startup/boot.h"
#include "app/core/storage/storage_providers.h"

#include <QDebug>

const fw::Provider<std::shared_ptr<SessionEpoch>> sessionEpochProvider("sessionEpochProvider", [](fw::Ref& ref) {
    auto epoch = std::make_shared<SessionEpoch>();
    ref.onDispose([epoch] { epoch->dispose(); });
    return epoch;
});

const fw::Provider<std::shared_ptr<AuthEvents>> authEventsProvider("authEventsProvider", [](fw::Ref& ref) {
    auto events = std::make_shared<AuthEvents>();
    ref.onDispose([events] { events->dispose(); });
    return events;
});

const fw::Provider<std::shared_ptr<ConnectivityMonitor>> connectivityMonitorProvider(
    "connectivityMonitorProvider",
    [](fw::Ref&) -> std::shared_ptr<ConnectivityMonitor> { return std::make_shared<SystemConnectivityMonitor>(); });

const fw::Provider<std::shared_ptr<NetworkAvailability>> networkAvailableProvider(
    "networkAvailableProvider",
    [](fw::Ref& ref) { return std::make_shared<NetworkAvailability>(ref.watch(connectivityMonitorProvider)); });

const fw::NotifierProvider<OnlineStatus> onlineStatusProvider("onlineStatusProvider", [](fw::Ref& ref) {
    auto status = std::make_shared<OnlineStatus>();
    auto availability = ref.read(networkAvailableProvider);
    // A build whose API is on this machine (the demo) reaches it without any network: the device fact stays
    // connected, and only the last request's fact can take the app offline.
    if (!Env::apiHostIsLoopback()) status->listenTo(availability.get());
    // Holds the stream as long as the status listens to it.
    ref.onDispose([availability] {});
    return status;
});

const fw::Provider<QString> apiBaseUrlProvider("apiBaseUrlProvider", [](fw::Ref&) { return Env::apiUrl(); });

const fw::Provider<std::optional<ExtraTrust>> extraTrustProvider("extraTrustProvider", [](fw::Ref&) {
    auto trust = extraTrustFor(Env::apiBaseAddress(), Env::extraRootCertificate());
    if (!Env::extraRootCertificate().isEmpty() && !trust)
        qDebug().noquote() << QStringLiteral("[kivora/api] the configured extra root certificate is not used");
    return trust;
});

const fw::Provider<std::shared_ptr<Transport>> transportProvider("transportProvider",
                                                                 [](fw::Ref& ref) -> std::shared_ptr<Transport> {
                                                                     return std::make_shared<QtTransport>(
                                                                         ref.read(extraTrustProvider));
                                                                 });

const fw::Provider<std::shared_ptr<HttpClient>> httpClientProvider("httpClientProvider", [](fw::Ref& ref) {
    const QString baseUrl = ref.read(apiBaseUrlProvider);
#ifndef NDEBUG
    // Where a developer's build talks to; a user's log has no need of it.
    qDebug().noquote() << QStringLiteral("[kivora/api] baseUrl=") + baseUrl;
#endif
    auto epoch = ref.watch(sessionEpochProvider);
    auto tokens = ref.watch(tokenStoreProvider);
    auto events = ref.read(authEventsProvider);
    auto online = ref.read(onlineStatusProvider.notifier());
    auto language = ref.read(languageProvider.notifier());
    SharedClientParts parts;
    parts.baseUrl = baseUrl;
    parts.transport = ref.read(transportProvider);
    parts.epoch = [epoch] { return epoch->value(); };
    parts.epochToken = [epoch] { return epoch->token(); };
    parts.token = [tokens] { return tokens->token(); };
    parts.hasNetwork = [online] { return online->hasNetwork(); };
    parts.onOffline = [online] { online->requestFailedOffline(); };
    parts.onReached = [online] { online->requestSucceeded(); };
    parts.language = [language] { return languageCode(language->state()); };
    parts.appVersion = [] { return startupVersion; };
    parts.onUnauthorized = [events] { events->emitUnauthorized(); };
    auto client = makeSharedHttpClient(std::move(parts));
    ref.onDispose([client] { client->close(); });
    return client;
});

const fw::Provider<std::shared_ptr<ApiClient>> apiClientProvider("apiClientProvider", [](fw::Ref& ref) {
    return std::make_shared<ApiClient>(ref.watch(httpClientProvider));
});
