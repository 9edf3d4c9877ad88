// The lock gate in the root app's chain, over the real session and lock: what covers the content for each state
// and lifecycle change, and that nothing below the lock takes keys.
#include "app/core/routing/app_router.h"
#include "app/features/security/application/app_lock.h"
#include "framework/platform/app_timer.h"
#include "tests/app/features/shell/root_fixture.h"
#include "tests/support/qml/fixtures/security_fixtures.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace root_testing;
using namespace std::chrono_literals;
using qml_support::QmlHarness;

namespace {

struct GateFixture {
    fw::ManualClock clock;
    RootFixture root;
    QmlHarness harness{QSize(1280, 800)};
    QQuickItem* app = nullptr;

    // With a stored PIN "2580" unless none; signed in unless not.
    explicit GateFixture(bool record = true, bool signedIn = true, int readDelayMs = 0) {
        if (record) {
            const int n = PinRecord::kMinIterations;
            AppLockData data{PinRecord{"fixture-salt-16b", pbkdf2("2580", "fixture-salt-16b", n), n}, 4, false, 0,
                             std::nullopt};
            root.session.keyring->entries[SecureAppLockStore::kKey] = QString::fromStdString(data.toJson().dump());
        }
        if (signedIn) root.signIn(5);
        root.session.keyring->delayMs = readDelayMs;
        fw::setEngineContainer(&harness.engine(), root.c.get());
        app = harness.load(qml_support::kivoraQml("KivoraApp.qml"));
        harness.window().requestActivate();
        (void)QTest::qWaitForWindowActive(&harness.window());
        if (readDelayMs == 0) settle();
    }
    void settle() {
        qml_support::settleUntil([this] { return root.c->read(appLockProvider).ready; });
        harness.settle();
        harness.grab();  // a frame: cover changes wait for one
        harness.settle();
    }
    QQuickItem* find(const char* name) { return qml_support::findItem(harness.root(), QString::fromLatin1(name)); }
    bool lockShown() { return find("lockScreenLoader")->isVisible(); }
    bool coverShown() { return find("privacyCover")->isVisible(); }
    bool contentEnabled() { return find("appLockGateContent")->isEnabled(); }
    void report(LifecycleState s) { root.c->read(appLifecycleProvider)->report(s); }
    AppLockState state() { return root.c->read(appLockProvider); }
};

}  // namespace

TEST(AppLockGate, TheLockCoversTheSignedInAppAndNothingBelowTakesKeys) {
    GateFixture f;
    ASSERT_NE(f.app, nullptr) << f.harness.warnings().join("\n").toStdString();
    ASSERT_TRUE(f.state().locked);
    EXPECT_TRUE(f.lockShown());
    EXPECT_FALSE(f.coverShown());  // the lock screen covers by itself
    EXPECT_FALSE(f.contentEnabled());
    EXPECT_TRUE(f.find("appLockGate")->property("covering").toBool());

    fw::Router& router = f.root.c->read(routerProvider)->router();
    const QString before = router.currentLocation();
    for (Qt::Key k : {Qt::Key_F, Qt::Key_N}) {
        f.harness.key(k, Qt::ControlModifier);
        f.settle();
    }
    EXPECT_EQ(router.currentLocation(), before);
    EXPECT_NE(f.harness.focusedObjectName(), "desktopSearchInput");

    for (QChar d : QStringLiteral("2580")) {
        f.harness.click(f.find(qPrintable(QStringLiteral("padKey") + d)));
        qml_support::settleUntil([&] { return !f.state().locked || d != QLatin1Char('0'); });
        f.settle();
    }
    EXPECT_FALSE(f.state().locked);
    EXPECT_FALSE(f.lockShown());
    EXPECT_TRUE(f.contentEnabled());
    EXPECT_FALSE(f.find("appLockGate")->property("covering").toBool());
    f.harness.key(Qt::Key_F, Qt::ControlModifier);  // unlocked, the shell's keys act again
    f.settle();
    EXPECT_EQ(f.harness.focusedObjectName(), "desktopSearchInput");
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(AppLockGate, TheCoverFollowsTheLifecycleAndAReturnPastTheTimeoutLocks) {
    GateFixture f;
    ASSERT_NE(f.app, nullptr);
    testing_support::runTask(f.root.c->read(appLockProvider.notifier())->unlock("2580"));
    f.settle();
    ASSERT_FALSE(f.lockShown());

    // Inactive, then back: covered meanwhile, never locked (no departure recorded).
    f.report(LifecycleState::inactive);
    f.settle();
    EXPECT_TRUE(f.coverShown());
    EXPECT_FALSE(f.contentEnabled());
    f.clock.advance(10min);
    f.report(LifecycleState::resumed);
    f.settle();
    EXPECT_FALSE(f.coverShown());
    EXPECT_FALSE(f.state().locked);
    EXPECT_TRUE(f.contentEnabled());

    // A cover and an uncover in one frame end uncovered.
    f.report(LifecycleState::inactive);
    f.report(LifecycleState::resumed);
    f.settle();
    EXPECT_FALSE(f.coverShown());

    // Hidden past the timeout: the lock screen, not the cover.
    f.report(LifecycleState::hidden);
    f.settle();
    EXPECT_TRUE(f.coverShown());
    f.clock.advance(61s);
    f.report(LifecycleState::resumed);
    f.settle();
    EXPECT_TRUE(f.state().locked);
    EXPECT_TRUE(f.lockShown());
    EXPECT_FALSE(f.coverShown());
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(AppLockGate, SignedOutOrWithoutALockNothingCoversAndALoadingLockIsCovered) {
    {
        GateFixture f(true, false);  // signed out: the gate is not active, and the record is removed
        ASSERT_NE(f.app, nullptr);
        EXPECT_FALSE(f.find("appLockGate")->property("active").toBool());
        EXPECT_FALSE(f.lockShown());
        EXPECT_FALSE(f.coverShown());
        EXPECT_FALSE(f.state().enabled);
        EXPECT_FALSE(f.root.session.keyring->entries.count(SecureAppLockStore::kKey));
    }
    {
        GateFixture f(false);  // signed in, no lock: no lifecycle change covers
        ASSERT_NE(f.app, nullptr);
        for (auto s : {LifecycleState::inactive, LifecycleState::hidden}) {
            f.report(s);
            f.settle();
            EXPECT_FALSE(f.coverShown());
            EXPECT_TRUE(f.contentEnabled());
        }
    }
    GateFixture f(true, true, 3000);  // the keyring is slow to answer
    ASSERT_NE(f.app, nullptr);
    f.harness.settle();
    EXPECT_FALSE(f.state().ready);
    EXPECT_TRUE(f.coverShown());
    EXPECT_FALSE(f.contentEnabled());
    f.clock.advance(3s);
    f.settle();
    EXPECT_TRUE(f.state().ready);
    EXPECT_FALSE(f.coverShown());
    EXPECT_TRUE(f.lockShown());
}
