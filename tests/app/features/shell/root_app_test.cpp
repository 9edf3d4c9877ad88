// The root app's listeners and long-lived services, and the shell's catch-up when the app comes back.
#include "tests/app/features/shell/root_fixture.h"

#include "app/composition/app_composition.h"
#include "app/core/registry/app_registry.h"

#include <gtest/gtest.h>

using namespace root_testing;

TEST(TextScaleClamp, NeverEnlargesMoreThanThirtyPercent) {
    const std::pair<std::optional<double>, double> cases[] = {{std::nullopt, 1.0}, {2.0, 1.3}, {1.3, 1.3},
                                                              {1.15, 1.15},        {1.0, 1.0}, {0.85, 0.85}};
    for (const auto& [platform, expected] : cases)
        EXPECT_DOUBLE_EQ(clampTextScale(platform), expected) << platform.value_or(-1);
}

TEST(RootAppListeners, ReconnectRefreshesOnlyWhenSignedInAndOnlyOnOfflineToOnline) {
    RootFixture f;
    ASSERT_EQ(f.config->fetches, 1);
    f.online();  // the first value after start, even online: nothing
    RootAppListeners listeners(*f.c);
    f.online();
    EXPECT_EQ(f.backOnline(), 0);

    // Signed out: the connection returns without a reload.
    f.offline();
    f.online();
    EXPECT_EQ(f.backOnline(), 0);
    EXPECT_EQ(f.config->fetches, 1);

    // Signed in: online → offline → online gives one BackOnline and one configuration reload, at the second change.
    f.signIn(7);
    f.offline();
    EXPECT_EQ(f.backOnline(), 0);
    EXPECT_EQ(f.config->fetches, 1);
    f.online();
    testing_support::drainEvents();
    EXPECT_EQ(f.backOnline(), 1);
    EXPECT_EQ(f.config->fetches, 2);
    EXPECT_EQ(f.reloads.log, QStringList({"me"}));  // BackOnline reloads the badges and the signed-in user
    f.online();
    EXPECT_EQ(f.backOnline(), 1);
}

TEST(RootAppListeners, CrashReportingFollowsEveryLaterSessionChange) {
    RootFixture f;
    f.signIn(3);  // before the listener: not reported
    RootAppListeners listeners(*f.c);
    EXPECT_TRUE(f.accounts.empty());
    f.signIn(9);
    f.signOut();
    // A restore passes through restoring and settles signed out (no token is left).
    testing_support::runTask(f.c->read(sessionProvider.notifier())->restore());
    const std::vector<std::optional<qint64>> expected = {9, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(f.accounts, expected);
}

TEST(RootAppListeners, AServiceThatCannotStartLeavesTheOthersRunning) {
    RootFixture f({outboxCoordinatorProvider.overrideWith(
        [](fw::Ref&) -> std::shared_ptr<OutboxCoordinator> { throw std::runtime_error("no database"); })});
    const auto registry = composeAppRegistry();
    auto kept = registry->keepServices(*f.c);
    EXPECT_TRUE(f.c->exists(pushCoordinatorProvider));
    EXPECT_TRUE(f.c->exists(desktopTrayProvider));
    EXPECT_TRUE(f.c->exists(desktopNotificationsProvider));  // the last one still started
}

namespace {

struct CatchUpFixture : RootFixture {
    CatchUpFixture() { signIn(1); }
    void comeBack() {
        auto lifecycle = c->read(appLifecycleProvider);
        lifecycle->report(LifecycleState::hidden);
        lifecycle->report(LifecycleState::resumed);
        testing_support::drainEvents();
    }
    void write(const QByteArray& content) {
        QFile file(PendingSync::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

}  // namespace

TEST(ShellCatchUp, StoredSyncsAreAnnouncedMergedBeforeAppResumed) {
    CatchUpFixture f;
    f.write(R"([{"type":"sync","debts":"old"}])");
    ShellModel shell;
    shell.setContainer(f.c.get());
    testing_support::drainEvents();
    EXPECT_FALSE(QFile::exists(PendingSync::filePath()));  // an earlier run's payloads are dropped at creation

    testing_support::runTask(PendingSync::save({{"type", "sync"}, {"debts", "a,b"}}));
    testing_support::runTask(PendingSync::save({{"type", "sync"}, {"debts", "b, c"}}));
    f.comeBack();
    // One merged SyncArrived (each debt once), then AppResumed (the signed-in user's refresh).
    EXPECT_EQ(f.reloads.log, QStringList({"debt a", "debt b", "debt c", "me"}));
    EXPECT_EQ(f.backOnline(), 1);
    EXPECT_FALSE(QFile::exists(PendingSync::filePath()));

    // Nothing stored: only AppResumed.
    f.reloads.log.clear();
    testing_support::drainEvents();
    f.comeBack();
    EXPECT_EQ(f.reloads.log, QStringList({"me"}));
    EXPECT_EQ(f.backOnline(), 2);
}

TEST(ShellCatchUp, AFileThatCannotBeTakenStillAnnouncesAppResumed) {
    CatchUpFixture f;
    ShellModel shell;
    shell.setContainer(f.c.get());
    for (const char* bad : {"{", "[1]"}) {
        f.reloads.log.clear();
        f.write(bad);
        const int before = f.backOnline();
        f.comeBack();
        EXPECT_EQ(f.reloads.log, QStringList({"me"})) << bad;
        EXPECT_EQ(f.backOnline(), before + 1) << bad;
    }
}

TEST(ShellCatchUp, AShellThatIsGoneAnnouncesNothing) {
    CatchUpFixture f;
    {
        ShellModel shell;
        shell.setContainer(f.c.get());
    }
    f.comeBack();
    EXPECT_TRUE(f.reloads.log.isEmpty());
    EXPECT_EQ(f.backOnline(), 0);
}
