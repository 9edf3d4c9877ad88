// The seven debt lists over the real repositories and a scripted transport: each list's first request (path,
// query order, page size), the first page of the lists kept offline served with the network error, and a copy
// put into the entity store patching a shown row in place without a request.
#include "app/core/data/account_scope.h"
#include "app/core/network/http_client.h"
#include "app/core/network/network_providers.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/features/debts/application/debts_registration.h"
#include "tests/app/features/debts/debt_features.h"
#include "tests/app/features/debts/fake_debt_repositories.h"
#include "tests/support/container_test.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_task.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace debts_test;
using testing_support::drainEvents;
using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

// Gives copies of one fixture different ids, so the entity store holds them as separate records.
Json withId(const char* name, const QString& id) {
    Json j = fixture(name);
    j["id"] = id.toStdString();
    return j;
}

// Builds only the paging details; the items are used for their count. By default it describes page
// 1 of 1, so a list has no further page to ask for.
Json page(Json items, int current = 1, int last = 1) {
    return {
        {"pagination", {{"current_page", current}, {"per_page", 20}, {"total", items.size()}, {"last_page", last}}}};
}

// The transport, client and snapshots are members and not rebuilt by SetUp(), so they outlive a
// container. A test can call TearDown() and SetUp() to act out a restart in which only the saved
// data survives.
struct Lists : testing_support::ContainerTest {
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    // The database is in memory, so saved pages last exactly as long as this store.
    std::shared_ptr<SnapshotStore> snapshots = std::make_shared<SnapshotStore>(LocalDb::openAt(":memory:"));
    std::shared_ptr<AppRegistry> registry = std::make_shared<AppRegistry>();

    void SetUp() override {
        // Made anew because a test may run SetUp() twice, and registering the features again in
        // the same registry would add them a second time.
        registry = std::make_shared<AppRegistry>();
        registerDebtFeatures(*registry);
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            accountIdProvider.overrideWithValue(7),
            apiClientProvider.overrideWithValue(client),
            snapshotStoreProvider.overrideWithValue(snapshots),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry)),
        });
    }
    void answerList(const QString& path, Json items) {
        const Json meta = page(items);
        transport->answer("GET", path, 200, fake_api::envelope(items, {{"meta", meta}}));
    }
    // Call it only after a request has been sent; back() on an empty list is undefined.
    const HttpRequest& last() const { return transport->requests().back(); }
};

}  // namespace

TEST_F(Lists, EachListAsksForItsFirstPageWithItsInitialQueryAndPageSize) {
    struct Case {
        const char* what;
        QString path;
        // A function, because the providers have different types and could not share one field.
        std::function<void()> open;
        QueryParams query;
    };
    // The id "d/1" holds a slash, which must reach the path as %2F or it would split the id into
    // two segments. Only the photos ask for a page size, 50; the other lists send none.
    const std::vector<Case> cases{
        {"debts", "/debts", [&] { watch(debtsListProvider); }, {{"page", "1"}}},
        {"entries", "/debts/d%2F1/entries", [&] { watch(debtEntriesProvider("d/1")); }, {{"page", "1"}}},
        {"photos",
         "/debts/d1/attachments",
         [&] { watch(debtPhotosProvider("d1")); },
         {{"page", "1"}, {"per_page", "50"}}},
        {"history", "/debts/d1/activity", [&] { watch(activityProvider("d1")); }, {{"page", "1"}}},
        {"all activity", "/activity", [&] { watch(allActivityProvider); }, {{"sort", "newest"}, {"page", "1"}}},
        {"requests",
         "/change-requests",
         [&] { watch(changeRequestsProvider("incoming")); },
         {{"direction", "incoming"}, {"page", "1"}}},
        {"wizard friends", "/friends", [&] { watch(wizardFriendsProvider); }, {{"sort", "recent"}, {"page", "1"}}},
    };
    for (const Case& t : cases) {
        answerList(t.path, Json::array());
        // Counted again for each case, as the lists opened earlier stay watched and their requests
        // are still in the record.
        const auto before = transport->requests().size();
        t.open();
        drainEvents();
        ASSERT_EQ(transport->requests().size(), before + 1) << t.what;
        EXPECT_EQ(last().path.toStdString(), t.path.toStdString()) << t.what;
        EXPECT_EQ(last().query, t.query) << t.what;
    }
    // Catches a request to a path that no case prepared an answer for.
    EXPECT_EQ(transport->unanswered(), 0);
}

TEST_F(Lists, TheListsKeptOfflineShowTheirLastFirstPageWithTheNetworkError) {
    answerList("/debts", Json::array({withId("debt_minimal", "d1"), withId("debt_minimal", "d2")}));
    answerList("/friends", Json::array({fixture("friend")}));
    watch(debtsListProvider);
    watch(wizardFriendsProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->read(debtsListProvider).items.size() == 2; }, 5000));
    // Lets queued work, such as saving the first pages, finish before the container goes away.
    drainEvents();

    // The next start, offline.
    TearDown();
    // The new container has an empty entity store, so rows shown from here on can only come from
    // the snapshots.
    SetUp();
    transport->fail("GET", "/debts", FailureKind::connectionFailed);
    transport->fail("GET", "/friends", FailureKind::connectionFailed);
    // The entries of d9 were never loaded, which makes them the counterexample: the same failure
    // with no saved page to fall back on.
    transport->fail("GET", "/debts/d9/entries", FailureKind::connectionFailed);
    watch(debtsListProvider);
    watch(wizardFriendsProvider);
    watch(debtEntriesProvider("d9"));
    // Generic because the three lists have different state types. Any status but loading counts,
    // so a failed list ends the wait too.
    const auto settled = [&](const auto& p) { return c->read(p).status != PagedStatus::loading; };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return settled(debtsListProvider) && settled(wizardFriendsProvider) && settled(debtEntriesProvider("d9"));
        },
        5000));
    const auto debts = c->read(debtsListProvider);
    ASSERT_EQ(debts.items.size(), 2) << "the saved first page";
    EXPECT_EQ(debts.items[1]->id, "d2");
    // Rows and error are present together: the saved page does not hide that the refresh failed.
    ASSERT_TRUE(debts.error);
    EXPECT_TRUE(debts.error->isNetwork());
    EXPECT_EQ(c->read(wizardFriendsProvider).items.size(), 1);
    EXPECT_TRUE(c->read(wizardFriendsProvider).error);
    const auto entries = c->read(debtEntriesProvider("d9"));
    EXPECT_TRUE(entries.items.isEmpty()) << "nothing saved for this debt";
    // With no rows to show, the failure becomes the status of the list itself.
    EXPECT_EQ(entries.status, PagedStatus::error);
}

TEST_F(Lists, ANewerCopyInTheStorePatchesTheShownRowInPlaceWithoutARequest) {
    answerList("/debts", Json::array({withId("debt_minimal", "d1"), withId("debt_minimal", "d2")}));
    watch(debtsListProvider);
    drainEvents();
    // Taken after the first load, so the comparison at the end counts only what the patch caused.
    const auto requests = transport->requests().size();
    Debt newer = *c->read(debtsListProvider).items[0];
    // Without a higher version the new title could lose to the copy already cached.
    newer.version += 1;
    newer.title = "Patched title";
    // Goes straight into the store, past the repositories, so the list can learn of it only by
    // following the store.
    c->read(entityStoreProvider)->debts.put(std::make_shared<const Debt>(newer));
    drainEvents();
    const auto list = c->read(debtsListProvider);
    ASSERT_EQ(list.items.size(), 2);
    EXPECT_EQ(list.items[0]->title.toStdString(), "Patched title");
    // The neighbour keeps its place, so the row was replaced where it stood and not moved or added
    // again.
    EXPECT_EQ(list.items[1]->id, "d2");
    EXPECT_EQ(transport->requests().size(), requests);
}
