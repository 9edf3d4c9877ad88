// Over a real socket: the fake product API on loopback, the REST client, the friends repository and list.
#include "app/core/data/account_scope.h"
#include "app/core/data/friends_repository.h"
#include "app/core/network/network_providers.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "tests/support/fake_api/friends_routes.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/run_task.h"

#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using testing_support::runTask;

namespace {

// Loads friends over loopback, once through the list provider with its paging and once straight
// from the repository, and compares the results with the demo data and the raw queries. SetUp has
// a fixed order: the server must be running before its address can be given to the client. The
// server is declared first and so is destroyed last, after the product API built on it.
struct Loopback : ::testing::Test {
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::shared_ptr<ApiClient> client;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        client = testing_support::loopbackClient(server.apiUrl());
    }
};

}  // namespace

TEST_F(Loopback, FriendsListLoadsTwoPagesOfTheDemoFriends) {
    fw::ProviderContainer c({apiClientProvider.overrideWithValue(client), accountIdProvider.overrideWithValue(7),
                             snapshotStoreProvider.overrideWithValue(nullptr)});
    // The listener does nothing; it holds a subscription to the list open while the test reads it
    // and loads more.
    auto sub = c.listen(friendsListProvider, [](const auto&, const auto&) {});
    const auto ready = [&] { return c.read(friendsListProvider).status == PagedStatus::ready; };
    ASSERT_TRUE(QTest::qWaitFor(ready, 10000));
    const auto first = c.read(friendsListProvider);
    // A full first page of 20 with hasMore set, which the second load needs.
    EXPECT_EQ(first.items.size(), 20);
    EXPECT_TRUE(first.hasMore);

    runTask(c.read(friendsListProvider.notifier())->loadMore());
    const auto both = c.read(friendsListProvider);
    const auto all = fake_api::demoFriends();
    // The second page is added to the first: the list now holds as many as the whole demo set, not
    // just the new rows.
    ASSERT_EQ(both.items.size(), qsizetype(all.size()));
    EXPECT_FALSE(both.hasMore);
    // By name, as the list asks.
    EXPECT_EQ(both.items[0]->person.name, "Aram Karim");
    EXPECT_EQ(both.items.last()->person.name, "Zhino Rashid");
    // Matched by id, so the test does not depend on the order of the demo data. The whole value is
    // compared, not only the name.
    for (const auto& j : all)
        if (j["id"] == both.items.last()->person.id) EXPECT_EQ(*both.items.last(), Friend::fromJson(JsonReader(j)));
    // Writing a friend out and reading it back must give an equal value, so toApiJson may not lose
    // a field that the comparison covers.
    EXPECT_EQ(Friend::fromJson(JsonReader(both.items.last()->toApiJson())), *both.items.last());

    // Gathers the queries of the list path only. The exact match shows that neither page was
    // fetched twice and that the sort is sent again with page 2.
    QList<QString> queries;
    for (const auto& r : server.requests())
        if (r.rawPath == "/api/v1/friends") queries << QString::fromLatin1(r.rawQuery);
    EXPECT_EQ(queries, (QList<QString>{"sort=name&page=1", "sort=name&page=2"}));
}

TEST_F(Loopback, FriendsRepositorySendsTheListQueryThenThePage) {
    FriendsRepository repository(client);
    // The blanks round the text are to be trimmed, and the filter comes after the sort; the page
    // is added last.
    const ListQuery query(QStringLiteral(" aram "), QStringLiteral("name"), {{"status", {"active"}}});
    const auto answer = runTask(repository.friends(fw::CancelToken(), 2, query));
    EXPECT_EQ(answer.pagination->currentPage, 2);
    EXPECT_EQ(server.requests().last().rawQuery, "q=aram&sort=name&status=active&page=2");
}
