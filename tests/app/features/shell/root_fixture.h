#pragma once
// A container for the root app and the shell: English, past the first run, a device online, the remote
// configuration from a fake, the data refresher recording what it reloads, crash reporting's account recorded,
// the app's folders in a scratch folder, and the real session over an in-memory keyring (settled signed out).
#include "app/composition/app_composition.h"
#include "app/core/data/data_refresher.h"
#include "app/core/data/home_banners.h"
#include "app/core/data/pending_sync.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/network/network_providers.h"
#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/platform/desktop_tray.h"
#include "app/core/registry/app_registry.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/features/app_config/application/app_config_state.h"
#include "app/features/debt_detail/application/debt_detail_providers.h"
#include "app/features/friends/application/friends_providers.h"
#include "app/features/notifications/application/desktop_notifications.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/application/push_coordinator.h"
#include "app/features/shell/presentation/root_app_model.h"
#include "app/features/shell/presentation/shell_model.h"
#include "framework/platform/app_folders.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace root_testing {

class WifiMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

class CountingConfig : public AppConfigRepository {
public:
    int fetches = 0;
    bool maintenance = false;
    QCoro::Task<AppConfig> fetch() override {
        ++fetches;
        AppConfig config;
        config.maintenance.enabled = maintenance;
        co_return config;
    }
};

// What the refresher reloaded, in order: the debts it invalidated and the signed-in user's refresh ("me").
struct Reloads {
    QStringList log;
    RefreshTargets targets() {
        RefreshTargets t;
        t.add("debtDetailProvider", {.invalidate = [this](fw::ProviderContainer&, const std::optional<QString>& id) {
                  log << "debt " + id.value_or("*");
              }});
        t.addAction("sessionRefreshUser", [this](fw::ProviderContainer&) { log << "me"; });
        return t;
    }
};

struct RootFixture {
    QTemporaryDir root;  // the app's folders (database, pending syncs)
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<CountingConfig> config = std::make_shared<CountingConfig>();
    Reloads reloads;
    testing_support::TestSession session;
    std::vector<std::optional<qint64>> accounts;
    std::unique_ptr<fw::ProviderContainer> c;

    explicit RootFixture(std::vector<fw::Override> extra = {}) {
        fw::AppFolders::setRootForTests(root.path());
        testing_support::runTask(prefs->setString("language", "en"));
        testing_support::runTask(prefs->setBool("onboarding_seen", true));
        RefreshTargets targets = reloads.targets();
        std::vector<fw::Override> overrides = session.overrides();
        overrides.insert(
            overrides.end(),
            {
                appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
                connectivityMonitorProvider.overrideWithValue(
                    std::shared_ptr<ConnectivityMonitor>(std::make_shared<WifiMonitor>())),
                appConfigRepositoryProvider.overrideWithValue(std::shared_ptr<AppConfigRepository>(config)),
                crashAccountSinkProvider.overrideWithValue(
                    CrashAccountSink([this](std::optional<qint64> id) { accounts.push_back(id); })),
                appRegistryProvider.overrideWithValue(composeAppRegistry()),
                // The shell's badge and the home screen read these; no server answers here.
                pendingActionsProvider.overrideWithValue(PendingActions{}),
                dashboardProvider.overrideWithValue(Dashboard{}),
                dashboardAnalyticsProvider.overrideWithValue(DashboardAnalytics{}),
                unreadCountProvider.overrideWithValue(UnreadCount{}),
                incomingRequestCountAsyncProvider.overrideWithValue(qint64(0)),
                homeBannersProvider.overrideWithValue(QList<HomeBanner>{}),
                // Kept by the root app, but never polling here: it does not follow the session.
                desktopNotificationsProvider.overrideWith(
                    [](fw::Ref& ref) { return std::make_shared<DesktopNotifications>(ref.container()); }),
                dataRefresherProvider.overrideWith(
                    [targets](fw::Ref& ref) { return std::make_shared<DataRefresher>(ref.container(), targets); }),
            });
        overrides.insert(overrides.end(), extra.begin(), extra.end());
        c = std::make_unique<fw::ProviderContainer>(std::move(overrides));
        testing_support::TestSession::settled(*c);
        c->read(appConfigStateProvider);  // the first load, as the release gate does at start
        testing_support::drainEvents();
    }
    ~RootFixture() {
        c.reset();
        fw::AppFolders::setRootForTests({});
    }
    void signIn(qint64 id, bool verified = true) {
        testing_support::TestSession::signIn(*c, testing_support::testUser(id, verified));
    }
    void signOut() { testing_support::TestSession::signOut(*c); }
    void offline() { c->read(onlineStatusProvider.notifier())->requestFailedOffline(); }
    void online() { c->read(onlineStatusProvider.notifier())->requestSucceeded(); }
    int backOnline() { return c->read(dataRefresherProvider)->resumeCounter(); }
};

}  // namespace root_testing
