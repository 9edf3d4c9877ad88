// The home over the fake product API on a real socket: the demo account's dashboard and analytics, the refresh
// that asks for the pending actions and the dashboard again, and a restart without the server that shows the
// "dashboard" snapshot.
#include "app/core/debts/application/debts_providers.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/home/application/home_registration.h"
#include "app/features/home/presentation/home_screen.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

#include <QTemporaryDir>
#include <QTest>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// One app instance over its own loopback server, with the demo debts served from construction. The
// registry and local database providers are overridden, so the app holds the debts and home
// features alone and stores its data in the file given. Two instances built on the same path, one
// after the other, act as a restart.
struct HomeApp : testing_support::LoopbackApp {
    explicit HomeApp(const QString& db)
        : LoopbackApp({appRegistryProvider.overrideWithValue(registry()),
                       localDbProvider.overrideWithValue(LocalDb::openAt(db))}) {
        product.serveDemoDebts();
    }
    static std::shared_ptr<const AppRegistry> registry() {
        auto r = std::make_shared<AppRegistry>();
        registerDebts(*r);
        registerHome(*r);
        return r;
    }
    // The whole path must match, so a count for "/api/v1/dashboard" leaves out the
    // "/api/v1/dashboard/analytics" requests. Each comparison adds 0 or 1.
    int requests(const QByteArray& path) const {
        int n = 0;
        for (const auto& r : server.requests()) n += r.method == "GET" && r.rawPath == path;
        return n;
    }
    QStringList rowKinds(HomePageModel* rows) const {
        QStringList out;
        for (int i = 0; i < rows->rowCount(); ++i)
            out << rows->data(rows->index(i), HomePageModel::KindNameRole).toString();
        return out;
    }
};

}  // namespace

TEST(HomeEndToEnd, TheDemoHomeLoadsRefreshesAndShowsItsSnapshotOffline) {
    QTemporaryDir dir;
    // Both instances open this path. The inner block destroys the first one before the second
    // opens the file.
    const QString db = dir.path() + "/kivora.sqlite";
    {
        HomeApp e(db);
        e.signIn(QStringLiteral("shilan@example.com"));
        auto home = e.make<HomeScreenState>();
        // Loaded alone is not enough here: the analytics come from a request of their own, so the
        // wait also asks for grid cards before the request counts are checked.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return home->appearance() == HomeScreenState::Loaded && !home->gridCards().isEmpty(); }, 10000));
        EXPECT_EQ(e.requests("/api/v1/dashboard"), 1);
        EXPECT_EQ(e.requests("/api/v1/dashboard/analytics"), 1);
        EXPECT_EQ(home->cards().size(), 2);
        EXPECT_EQ(home->analyticsCurrency(), "IQD");
        const QStringList kinds = e.rowKinds(home->compactRows());
        EXPECT_TRUE(kinds.contains("overdueItem") && kinds.contains("analyticsCard") && kinds.contains("plan"))
            << kinds.join(' ').toStdString();

        std::vector<fw::Subscription> badge;  // the shell's badge keeps the pending actions loaded
        badge.push_back(e.container->listen(pendingActionsProvider, [](const auto&, const auto&) {}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !e.container->read(pendingActionsProvider).isLoading(); }, 10000));
        // Counted once the first load has ended, so the one extra request seen below belongs to
        // the refresh.
        const int pending = e.requests("/api/v1/me/pending-actions");
        testing_support::runCommand(home->refresh());
        EXPECT_EQ(e.requests("/api/v1/me/pending-actions"), pending + 1);
        EXPECT_EQ(e.requests("/api/v1/dashboard"), 2);

        // The snapshot is written without waiting for it.
        auto snapshots = e.container->read(snapshotStoreProvider);
        // The load is polled until a value appears. The 1 is the same number that testUser gets
        // after the restart, so the second app looks for this snapshot.
        ASSERT_TRUE(QTest::qWaitFor([&] { return runTask(snapshots->load(1, "dashboard")).has_value(); }, 10000));
        // The subscription ends while the container it listens on still exists.
        badge.clear();
    }
    HomeApp again(db);
    // The server stops before the home is created, so the cards and rows checked below can come
    // only from what the first app stored. The session is then put straight into the container,
    // without a sign-in over the socket.
    again.server.stop();
    testing_support::TestSession::signIn(*again.container, testing_support::testUser(1));
    auto home = again.make<HomeScreenState>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again.container->read(dashboardProvider).isLoading(); }, 10000));
    // The provider has finished by now, but updates still queued in the event loop must run before
    // the home's state is read.
    drainEvents();
    EXPECT_EQ(home->appearance(), HomeScreenState::Loaded);
    EXPECT_EQ(home->cards().size(), 2);
    EXPECT_TRUE(again.rowKinds(home->compactRows()).contains("overdueItem"));
}
