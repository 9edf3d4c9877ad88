#pragma once
// The app's own REST client, session and router against the fake product API on a real loopback socket, for the
// end-to-end tests of view models: English, past the first run (or before it, with fresh preferences), a device
// online, the demo accounts, an in-memory keyring, and the root sheet host (sheets and toasts recorded); a new
// start of the app over the same device. Construct a fw::ManualClock before it to drive the client's and the
// fake's time together.
#include "app/core/network/network_providers.h"
#include "app/core/network/online_status.h"
#include "app/core/network/qt_transport.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/auth_routes.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testing_support {

class OnlineMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

struct LoopbackApp {
    fake_api::FakeApiServer server;
    fake_api::ProductApi product{server};
    TestSession parts;
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::unique_ptr<fw::ProviderContainer> container;
    fw::SheetHost host;
    QSignalSpy sheets{&host, &fw::SheetHost::openRequested};
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};

    // The device past its first run with the app started and its session settled; `extra` overrides come last,
    // so they win.
    explicit LoopbackApp(std::vector<fw::Override> extra = {}) {
        EXPECT_TRUE(server.start());
        fw::setRootSheetHost(&host);
        runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
        runTask(prefs->setBool(QStringLiteral("onboarding_seen"), true));
        launch(std::move(extra));
        TestSession::settled(*container);
        product.auth().addDemoAccounts();
    }
    // A device before its first start: fresh preferences, the app not started (launch() starts it).
    struct FirstStart {};
    explicit LoopbackApp(FirstStart) {
        EXPECT_TRUE(server.start());
        fw::setRootSheetHost(&host);
    }
    // A start of the app on this device: a new container over the same preferences, keyring and server, which
    // builds the session first (it restores), as the app does.
    void launch(std::vector<fw::Override> extra = {}) {
        container.reset();
        std::vector<fw::Override> overrides{
            tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(parts.tokens)),
            // The lock store shares the token store's keyring, as the boot supplies them.
            secureStorageProvider.overrideWithValue(std::shared_ptr<fw::SecureStorage>(parts.keyring)),
            accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(parts.cleaner)),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            transportProvider.overrideWithValue(std::shared_ptr<Transport>(std::make_shared<QtTransport>())),
            apiBaseUrlProvider.overrideWithValue(server.apiUrl()),
            connectivityMonitorProvider.overrideWithValue(
                std::shared_ptr<ConnectivityMonitor>(std::make_shared<OnlineMonitor>())),
        };
        overrides.insert(overrides.end(), std::make_move_iterator(extra.begin()), std::make_move_iterator(extra.end()));
        container = std::make_unique<fw::ProviderContainer>(std::move(overrides));
        container->read(sessionProvider.notifier());
    }
    ~LoopbackApp() {
        container.reset();
        fw::setRootSheetHost(nullptr);
    }
    LoopbackApp(const LoopbackApp&) = delete;
    LoopbackApp& operator=(const LoopbackApp&) = delete;

    // A view model in this app's container.
    template <typename M>
    std::unique_ptr<M> make() {
        auto m = std::make_unique<M>();
        m->setContainer(container.get());
        return m;
    }
    fw::Router& router() { return container->read(routerProvider)->router(); }
    QString location() { return router().currentLocation(); }
    std::optional<User> user() { return container->read(sessionProvider.notifier())->user(); }
    // A password sign-in of a demo account straight through the account service and the session.
    void signIn(const QString& email) {
        auto answer =
            runTask(container->read(authRepositoryProvider)->login(email, fake_api::AuthRoutes::kDemoPassword));
        runTask(container->read(sessionProvider.notifier())->signIn(std::move(answer)));
        drainEvents();
    }
};

}  // namespace testing_support
