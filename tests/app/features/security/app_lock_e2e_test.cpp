// The lock end to end: the app's own session and REST client over a real socket to the fake product API, the
// lock in the same in-memory keyring as the token, the gate's and the screens' view models on a manual clock.
#include "app/core/network/network_providers.h"
#include "app/core/session/session.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/utils/app_lifecycle.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/security/application/app_lock.h"
#include "app/features/security/presentation/lock_screen.h"
#include "app/features/security/presentation/pin_flow_screen.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/app_timer.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_task.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::drainEvents;
using testing_support::runTask;

namespace {

class WifiMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

template <typename F>
bool waitFor(F done) {
    return QTest::qWaitFor(done, 10'000);
}

}  // namespace

TEST(AppLockOverTheFakeApi, APinSetUpLocksAfterTheTimeoutAndForgotPinSignsOutAndForgetsIt) {
    PinRecord::iterationsForNew = 1000;
    fw::ManualClock clock;
    QTemporaryDir folders;
    fw::AppFolders::setRootForTests(folders.path());
    fake_api::FakeApiServer server;
    ASSERT_TRUE(server.start());
    fake_api::ProductApi api{server};
    api.auth().addDemoAccounts();
    auto keyring = std::make_shared<fw::MemorySecureStorage>();
    auto c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        secureStorageProvider.overrideWithValue(std::shared_ptr<fw::SecureStorage>(keyring)),
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(std::make_shared<SecureTokenStore>(keyring))),
        apiBaseUrlProvider.overrideWithValue(server.apiUrl()),
        connectivityMonitorProvider.overrideWithValue(
            std::shared_ptr<ConnectivityMonitor>(std::make_shared<WifiMonitor>())),
    });
    auto session = c->read(sessionProvider.notifier());
    ASSERT_TRUE(waitFor([&] { return !std::holds_alternative<SessionRestoring>(session->state()); }));
    auto signIn = [&] {
        runTask(session->signIn(runTask(c->read(authRepositoryProvider)->login("shilan@example.com", "Kivora2025"))));
    };
    signIn();
    ASSERT_TRUE(std::holds_alternative<SignedIn>(session->state()));

    auto gate = std::make_unique<AppLockGateModel>();
    gate->setContainer(c.get());
    gate->setActive(true);
    ASSERT_TRUE(waitFor([&] { return c->read(appLockProvider).ready; }));
    EXPECT_FALSE(gate->lockEnabled());

    // Set up through the flow: choose, confirm; this device has no biometrics, so the lock turns on at once.
    auto flow = std::make_unique<PinFlowModel>();
    flow->setContainer(c.get());
    flow->setModeName("setup");
    for (QChar d : QStringLiteral("2468")) flow->digit(QString(d));
    flow->next();
    for (QChar d : QStringLiteral("2468")) flow->digit(QString(d));
    ASSERT_TRUE(waitFor([&] { return c->read(appLockProvider).enabled; }));
    EXPECT_FALSE(c->read(appLockProvider).locked);
    EXPECT_TRUE(keyring->entries.count(SecureAppLockStore::kKey));

    // Hidden past the timeout, then shown: locked.
    auto lifecycle = c->read(appLifecycleProvider);
    lifecycle->report(LifecycleState::resumed);
    lifecycle->report(LifecycleState::hidden);
    drainEvents();
    clock.advance(61s);
    lifecycle->report(LifecycleState::resumed);
    drainEvents();
    EXPECT_TRUE(c->read(appLockProvider).locked);
    EXPECT_TRUE(gate->showLock());

    // "Forgot PIN?": the server hears the sign-out, the record is gone, the lock is off.
    auto screen = std::make_unique<LockScreenModel>();
    screen->setContainer(c.get());
    screen->showForgot();
    const int logoutsBefore = api.auth().logouts();
    screen->signOut();
    ASSERT_TRUE(waitFor([&] { return !c->read(appLockProvider).enabled; }));
    EXPECT_EQ(session->state(), kSignedOut);
    EXPECT_EQ(api.auth().logouts(), logoutsBefore + 1);
    EXPECT_FALSE(keyring->entries.count(SecureAppLockStore::kKey));

    // The next sign-in shows no lock.
    signIn();
    drainEvents();
    EXPECT_FALSE(c->read(appLockProvider).enabled);
    EXPECT_FALSE(gate->showLock());
    EXPECT_FALSE(gate->showCover());

    flow.reset();
    screen.reset();
    gate.reset();
    c.reset();
    drainEvents();
    fw::AppFolders::setRootForTests({});
    PinRecord::iterationsForNew = 30000;
}
