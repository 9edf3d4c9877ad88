// End to end over a real socket: the fake product API's demo account on loopback, the REST client, the debt
// repositories, the read providers and lists, the facade and the outbox in one container.
#include "app/core/data/account_scope.h"
#include "app/core/network/network_providers.h"
#include "app/core/network/qt_transport.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debts/application/debts_providers.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/outbox/application/outbox_providers.h"
#include "framework/platform/app_folders.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/run_task.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

struct DemoAccount : ::testing::Test {
    QTemporaryDir dir;
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();
    bool network = true;
    int announced = 0;  // DebtChanged reached the refresher (its dashboard target)
    std::function<void()> onAnnounce;
    std::unique_ptr<fw::ProviderContainer> c;
    std::vector<fw::Subscription> watching;

    void SetUp() override {
        fw::AppFolders::setRootForTests(dir.path());
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        product->serveDemoDebts();
        HttpClientOptions options{server.apiUrl(), Timeouts{},
                                  HttpHeaders{{"Authorization", "Bearer t0k"},
                                              {"Accept", "application/json"},
                                              {"Content-Type", "application/json"}}};
        auto client = std::make_shared<ApiClient>(std::make_shared<HttpClient>(options, std::make_shared<QtTransport>()));
        registerDebts(*registry);
        registry->refreshTargets().add("dashboardProvider", {.invalidate = [this](fw::ProviderContainer&, const auto&) {
                                                                 ++announced;
                                                                 if (onAnnounce) onAnnounce();
                                                             }});
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            accountIdProvider.overrideWithValue(7),
            apiClientProvider.overrideWithValue(client),
            localDbProvider.overrideWithValue(LocalDb::openAt(dir.path() + "/kivora.sqlite")),
            outboxHasNetworkProvider.overrideWithValue(std::function<bool()>([this] { return network; })),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        });
    }
    void TearDown() override {
        watching.clear();
        c.reset();
        drainEvents();
        fw::AppFolders::setRootForTests({});
    }

    template <typename P>
    void watch(const P& p) {
        watching.push_back(c->listen(p, [](const auto&, const auto&) {}));
    }
    std::shared_ptr<DebtActions> actions() { return c->read(debtActionsProvider); }
    template <typename P>
    bool settled(const P& p) {
        return QTest::qWaitFor([&] { return !c->read(p).isLoading(); }, 10000);
    }
    int requests(const QByteArray& method, const QByteArray& path) const {
        int n = 0;
        for (const auto& r : server.requests()) n += r.method == method && r.rawPath == path;
        return n;
    }
};

}  // namespace

TEST_F(DemoAccount, ADebtOpenedOnceShowsFromItsSnapshotWhenTheServerCannotBeReached) {
    watch(debtDetailProvider("dbt_demo_2"));
    ASSERT_TRUE(settled(debtDetailProvider("dbt_demo_2")));
    const Debt online = c->read(debtDetailProvider("dbt_demo_2")).value();
    EXPECT_EQ(online.title, "Laptop");
    // The snapshot is written without waiting for it; give its worker the time it needs.
    auto snapshots = c->read(snapshotStoreProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runTask(snapshots->load(7, "debt:dbt_demo_2")).has_value(); }, 10000));

    server.stop();
    watching.clear();
    drainEvents();
    c->invalidate(entityStoreProvider);  // a fresh, empty cache: only the snapshot can answer
    watch(debtDetailProvider("dbt_demo_2"));
    ASSERT_TRUE(settled(debtDetailProvider("dbt_demo_2")));
    const auto offline = c->read(debtDetailProvider("dbt_demo_2"));
    ASSERT_TRUE(offline.hasValue());
    EXPECT_EQ(offline.value(), online);
}

TEST_F(DemoAccount, AnAcceptedDebtChangesInTheOpenListBeforeItsReloadAndAStaleVersionAnnouncesFirst) {
    watch(debtsListProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->read(debtsListProvider).status == PagedStatus::ready; }, 10000));
    const auto row = [&] {
        for (const auto& d : c->read(debtsListProvider).items)
            if (d->id == "dbt_demo_4") return *d;
        throw std::runtime_error("dbt_demo_4 not listed");
    };
    const Debt pending = row();
    ASSERT_EQ(pending.status, DebtStatus::pending);
    const int listReads = requests("GET", "/api/v1/debts");

    const Debt accepted = runTask(actions()->accept(pending));
    EXPECT_EQ(accepted.status, DebtStatus::active);
    EXPECT_EQ(row().status, DebtStatus::active) << "patched in place from the debt cache";
    EXPECT_EQ(row().version, 2);
    EXPECT_EQ(requests("GET", "/api/v1/debts"), listReads) << "before the list's own reload answered";
    EXPECT_EQ(announced, 1);

    // The same debt again with the old version: the server refuses, and DebtChanged goes out before the error.
    drainEvents(40);
    std::optional<int> announcedWhenRefused;
    try {
        runTask(actions()->accept(pending));
        FAIL() << "an old version was taken";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.code(), "STALE_VERSION");
        announcedWhenRefused = announced;
    }
    EXPECT_EQ(announcedWhenRefused, 2);
}

TEST_F(DemoAccount, ADebtCreatedOfflineWithAPhotoIsQueuedAndDeliveredOnceWithItsUploadAfterReconnecting) {
    const QString photo = dir.path() + "/picked.jpg";
    {
        QFile f(photo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xff\xd8\xff\xd9");
    }
    NewDebt debt;
    debt.type = DebtType::oneTime;
    debt.counterpartyId = 103;
    debt.currency = Currency::usd;
    debt.title = "  Bike repair ";
    debt.amount = 4500;
    debt.dueDate = QDate(2026, 4, 1);
    network = false;
    const Outboxed queued = runTask(actions()->create(debt, "Dilan Hassan", {OutboxPhotoInput{photo, std::nullopt}}));
    EXPECT_TRUE(std::holds_alternative<Queued>(queued));
    EXPECT_EQ(product->debtsCreated(), 0);

    network = true;
    runTask(c->read(outboxActionsProvider)->sync(true));
    EXPECT_EQ(product->uploadsCreated(), 1);
    EXPECT_EQ(product->debtsCreated(), 1);
    const auto debts = product->serveDemoDebts().debts();
    const auto& created = debts.front();
    EXPECT_EQ(created["title"], "Bike repair");
    ASSERT_EQ(created["attachments"].size(), 1u);
    EXPECT_EQ(created["attachments"][0]["id"], "upl_1");
    // The delivered debt is in the entity store and was announced.
    const auto stored = c->read(entityStoreProvider)->debts[QString::fromStdString(created["id"].get<std::string>())];
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->otherParty.name, "Dilan Hassan");
    EXPECT_GE(announced, 1);
}

TEST_F(DemoAccount, ADebtForAnInvitedPersonIsNeverQueued) {
    NewDebt debt;
    debt.type = DebtType::open;
    debt.inviteeLabel = "Rawa";
    debt.title = "Tea money";
    server.stop();
    try {
        runTask(actions()->create(debt, "Rawa"));
        FAIL() << "an invitee's debt was kept for later";
    } catch (const ApiException& e) {
        EXPECT_TRUE(e.isNetwork());
    }
    EXPECT_EQ(runTask(c->read(outboxStoreProvider)->nextDue(7)), std::nullopt) << "nothing was stored";
}

TEST_F(DemoAccount, ThePendingActionsCountTheDemoDebtsWaitingForAcceptance) {
    watch(pendingActionCountProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->read(pendingActionCountProvider) > 0; }, 10000));
    EXPECT_EQ(c->read(pendingActionCountProvider), 1);
}
