// A list as a provider of the container: an account change builds it again from its initial query.
#include "paged_fakes.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {

// Stands in for the signed-in account: it starts as id 1, and signIn replaces the state, which is
// what a provider watching it reacts to.
class Account : public fw::Notifier<std::optional<qint64>> {
public:
    Account() : fw::Notifier<std::optional<qint64>>(1) {}
    void signIn(qint64 id) { setState(id); }
};

// Has no value of its own, so a container has to override it with a server before a list is built.
const auto testServerProvider = fw::Provider<std::shared_ptr<FakeServer>>::mustOverride("testServerProvider");
const auto testAccountProvider =
    fw::NotifierProvider<Account>("testAccountProvider", [](fw::Ref&) { return std::make_shared<Account>(); });
const auto testListProvider = fw::NotifierProvider<FakeList>(
    "testListProvider",
    [](fw::Ref& ref) {
        // Watching the account makes it a dependency of this builder, so a new id runs the builder
        // again. The server below is merely read and causes no rebuild.
        PagedEnvironment env{ref.watch(testAccountProvider), nullptr};
        auto list = std::make_shared<FakeList>(ref.read(testServerProvider));
        // Set before buildPagedList takes the list over, since this is the query a rebuilt list
        // has to start from.
        list->initial = ListQuery("", QString("recent"));
        return buildPagedList(ref, std::move(list), std::move(env));
    },
    fw::Lifetime::WhileWatched);

}  // namespace

TEST(PagedProvider, AccountChangeRestartsTheListFromItsInitialQuery) {
    auto server = std::make_shared<FakeServer>();
    fw::ProviderContainer container({testServerProvider.overrideWithValue(server)});
    QList<PagedStatus> seen;
    auto sub =
        container.listen(testListProvider, [&](const auto&, const PagedState<Row>& next) { seen << next.status; });
    drainEvents();
    ASSERT_EQ(server->requests.size(), 1u);
    server->succeed(answer(rows(0, 2)));
    EXPECT_EQ(container.read(testListProvider).status, PagedStatus::ready);

    // Sends the second request and leaves it unanswered, so the account change below meets a
    // search that is still in flight.
    auto search = container.read(testListProvider.notifier())->setQuery(ListQuery("ab", QString("name")));
    // Taken before the sign-in, because last() afterwards means the request of the rebuilt list.
    auto& inFlight = server->last();

    container.read(testAccountProvider.notifier())->signIn(2);
    drainEvents();
    EXPECT_TRUE(inFlight.token.isCancelled());
    const auto& fresh = container.read(testListProvider);
    EXPECT_EQ(fresh.query, ListQuery("", QString("recent")));
    // The three requests are the first load, the search and the restart. The restart carries the
    // initial query, not "ab" sorted by name.
    ASSERT_EQ(server->requests.size(), 3u);
    EXPECT_EQ(server->last().query, ListQuery("", QString("recent")));

    // Id 10 lies outside the rows of the first answer, so finding it alone shows that no old items
    // were carried over.
    server->succeed(answer(rows(10, 1)));
    ASSERT_EQ(container.read(testListProvider).items.size(), 1);
    EXPECT_EQ(container.read(testListProvider).items[0]->id, "10");
    EXPECT_EQ(seen.last(), PagedStatus::ready);
}

#include "app/core/data/account_scope.h"
#include "app/core/lists/paged_list_build.h"

namespace {
const auto scopedListProvider = fw::NotifierProvider<FakeList>(
    "scopedListProvider",
    [](fw::Ref& ref) {
        return buildAccountScopedPagedList(ref, std::make_shared<FakeList>(ref.read(testServerProvider)));
    },
    fw::Lifetime::WhileWatched);
}  // namespace

TEST(PagedProvider, AccountScopedListReadsTheAccountAndStaysAlive) {
    auto server = std::make_shared<FakeServer>();
    fw::ProviderContainer container(
        {testServerProvider.overrideWithValue(server), accountIdProvider.overrideWithValue(std::optional<qint64>(5))});
    // Reading the provider is enough to build the list and start its load. No listener is attached
    // in this test, which is what makes the later exists check meaningful.
    EXPECT_EQ(container.read(scopedListProvider).status, PagedStatus::loading);
    drainEvents();
    EXPECT_TRUE(container.exists(scopedListProvider));  // kept though nothing watches it
    ASSERT_EQ(server->requests.size(), 1u);
    server->succeed(answer(rows(0, 1)));
    EXPECT_EQ(container.read(scopedListProvider).status, PagedStatus::ready);
}
