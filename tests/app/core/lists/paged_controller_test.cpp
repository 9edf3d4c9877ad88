// Paged list controller: first load, further pages, offline copy, refresh and query changes, local edits.
#include "paged_fakes.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {

// Drives a paged list against a fake server whose requests stay open until a test answers them, so
// the states between request and answer can be checked. build only schedules the first load, and
// drainEvents lets it run; loadMore, refresh and setQuery send their request during the call.
// Loads replace one another: a refresh or a new query cancels what is in flight, and a cancelled
// load changes nothing more. The later tests edit the loaded rows, directly or through a shared
// entity cache, and check order, total and versions.
class PagedControllerTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
    std::shared_ptr<FakeSnapshots> snapshots = std::make_shared<FakeSnapshots>();
    std::shared_ptr<FakeList> list = std::make_shared<FakeList>(server);

    // Builds the list and lets its first load start.
    void start(std::optional<qint64> account = 7) {
        list->build(PagedEnvironment{account, snapshots});
        drainEvents();
    }
    // Builds, answers page 1 with the given rows, and checks the list is ready.
    void startReady(Rows firstPage, std::optional<Pagination> record = std::nullopt) {
        start();
        // The server must hold no earlier request when this runs. A failed ASSERT returns from
        // this helper alone, and gtest allows it only in functions returning void.
        ASSERT_EQ(server->requests.size(), 1u);
        server->succeed(answer(std::move(firstPage), record));
        ASSERT_EQ(list->state().status, PagedStatus::ready);
    }
    const PagedState<Row>& state() const { return list->state(); }
    QStringList ids() const {
        QStringList out;
        for (const auto& r : state().items) out << r->id;
        return out;
    }
    // Saved pages are filed under the account and this name, so with the default account the entry
    // is {7, "debts"}.
    void useSnapshot() { list->offlineCopy = PagedSnapshot<Row>{"debts", rowJson, rowFromJson}; }
};

}  // namespace

TEST_F(PagedControllerTest, FirstLoadRunsInAMicrotaskAndBecomesReady) {
    const auto initial = list->build(PagedEnvironment{7, snapshots});
    EXPECT_EQ(initial.status, PagedStatus::loading);
    EXPECT_TRUE(server->requests.empty());  // not before the microtask
    drainEvents();
    ASSERT_EQ(server->requests.size(), 1u);
    EXPECT_EQ(server->last().page, 1);
    EXPECT_EQ(server->last().query, ListQuery());

    server->succeed(answer(rows(0, 3), pageRecord(1, 4, 70)));
    EXPECT_EQ(state().status, PagedStatus::ready);
    EXPECT_EQ(state().page, 1);
    EXPECT_EQ(state().total, 70);
    EXPECT_TRUE(state().hasMore);
    EXPECT_FALSE(state().error);
    EXPECT_EQ(ids(), (QStringList{"0", "1", "2"}));
}

TEST_F(PagedControllerTest, MorePagesByPageRecordOrByAFullPage) {
    struct Case {
        const char* label;
        int count;
        std::optional<Pagination> record;
        int perPage;
        bool hasMore;
    };
    // A page record decides whenever there is one: page 2 of 2 ends the list with 20 rows, and
    // page 1 of 2 continues it with 3. Without a record, a page as long as perPage means more may
    // follow, so 20 of 20 continues while 19 of 20 and 49 of 50 end.
    const Case cases[] = {
        {"20 rows without a record", 20, std::nullopt, 20, true},
        {"19 rows without a record", 19, std::nullopt, 20, false},
        {"photos page of 50", 49, std::nullopt, 50, false},
        {"page 2 of 2", 20, pageRecord(2, 2, 40), 20, false},
        {"page 1 of 2 with few rows", 3, pageRecord(1, 2, 23), 20, true},
    };
    for (const auto& c : cases) {
        auto s = std::make_shared<FakeServer>();
        auto l = std::make_shared<FakeList>(s);
        l->fullPage = c.perPage;
        l->build();
        drainEvents();
        s->succeed(answer(rows(0, c.count), c.record));
        EXPECT_EQ(l->state().hasMore, c.hasMore) << c.label;
        // The total comes from the record alone; rows are not counted to make one up.
        EXPECT_EQ(l->state().total, c.record ? std::optional<qint64>(c.record->total) : std::nullopt) << c.label;
    }
}

TEST_F(PagedControllerTest, LoadMoreAppendsTheNextPage) {
    startReady(rows(0, 20));
    auto task = list->loadMore();
    EXPECT_TRUE(state().loadingMore);
    // Unlike the first load, the request is out as soon as loadMore returns, with no need to drain
    // events.
    ASSERT_EQ(server->requests.size(), 2u);
    EXPECT_EQ(server->last().page, 2);

    server->succeed(answer(rows(20, 5), pageRecord(2, 2, 25)));
    EXPECT_FALSE(state().loadingMore);
    EXPECT_EQ(state().page, 2);
    EXPECT_EQ(state().items.size(), 25);
    EXPECT_FALSE(state().hasMore);
    EXPECT_EQ(state().total, 25);

    list->loadMore();  // nothing more
    EXPECT_EQ(server->requests.size(), 2u);
}

TEST_F(PagedControllerTest, LoadMoreIsRefusedUnlessReadyWithMoreAndIdle) {
    start();
    list->loadMore();  // loading
    EXPECT_EQ(server->requests.size(), 1u);
    server->succeed(answer(rows(0, 20)));

    auto more = list->loadMore();
    list->loadMore();  // already loading more
    EXPECT_EQ(server->requests.size(), 2u);
    // A full second page keeps hasMore true, so the refusal below can only come from the running
    // refresh.
    server->succeed(answer(rows(20, 20)));

    auto refresh = list->refresh();
    list->loadMore();  // refreshing
    EXPECT_EQ(server->requests.size(), 3u);
    EXPECT_EQ(server->last().page, 1);
}

TEST_F(PagedControllerTest, FailedFurtherPageKeepsRowsAndRetriesTheSamePage) {
    startReady(rows(0, 20));
    auto first = list->loadMore();
    server->fail(ApiException(500, "SERVER_ERROR"));
    EXPECT_EQ(state().loadMoreError->code(), "SERVER_ERROR");
    EXPECT_FALSE(state().loadingMore);
    EXPECT_EQ(state().items.size(), 20);

    // The failure did not advance the page, so the retry asks for page 2 again and drops the old
    // error as it starts.
    auto second = list->loadMore();
    EXPECT_FALSE(state().loadMoreError);
    EXPECT_EQ(server->last().page, 2);
}

TEST_F(PagedControllerTest, RefreshWhileLoadingMoreCancelsTheFurtherPage) {
    startReady(rows(0, 20));
    auto more = list->loadMore();
    // Binds to the request itself, not to the slot in requests, so it stays valid when the refresh
    // adds an entry.
    auto& further = *server->requests.back();
    auto refresh = list->refresh();
    EXPECT_TRUE(further.token.isCancelled());
    EXPECT_TRUE(state().refreshing);
    EXPECT_FALSE(state().loadingMore);  // the footer spinner stops with the cancelled page

    server->succeed(answer(rows(100, 3)));
    EXPECT_EQ(ids(), (QStringList{"100", "101", "102"}));
    EXPECT_FALSE(state().loadingMore);
    EXPECT_FALSE(state().refreshing);
}

TEST_F(PagedControllerTest, FailedRefreshAfterCancellingAFurtherPageLeavesLoadMoreUsable) {
    startReady(rows(0, 20));
    auto more = list->loadMore();
    auto refresh = list->refresh();
    server->fail(ApiException(500, "SERVER_ERROR"));
    EXPECT_EQ(state().status, PagedStatus::ready);
    EXPECT_FALSE(state().loadingMore);
    EXPECT_FALSE(state().refreshing);
    EXPECT_EQ(state().error->code(), "SERVER_ERROR");
    EXPECT_EQ(state().items.size(), 20);

    // If the cancelled page had left loadingMore set, this call would be refused and no page 2
    // would be requested.
    auto again = list->loadMore();
    EXPECT_EQ(server->last().page, 2);
}

TEST_F(PagedControllerTest, RefreshFailureKeepsRowsAndALaterSuccessClearsTheError) {
    startReady(rows(0, 3));
    auto failed = list->refresh();
    server->fail(ApiException::networkError());
    EXPECT_EQ(state().status, PagedStatus::ready);
    // With rows on screen a failed refresh only adds an error; the error status is for a list with
    // nothing to show.
    EXPECT_EQ(state().items.size(), 3);
    EXPECT_TRUE(state().error->isNetwork());
    EXPECT_FALSE(state().refreshing);

    auto ok = list->refresh();
    EXPECT_FALSE(state().error);  // cleared when the refresh starts
    server->succeed(answer(rows(0, 4)));
    EXPECT_FALSE(state().error);
    EXPECT_EQ(state().items.size(), 4);
}

TEST_F(PagedControllerTest, FirstPageFailureWithNothingShownIsTheErrorState) {
    start();
    server->fail(ApiException(404, "NOT_FOUND"));
    EXPECT_EQ(state().status, PagedStatus::error);
    EXPECT_TRUE(state().items.isEmpty());
    EXPECT_EQ(state().error->code(), "NOT_FOUND");

    // A refresh from the error state keeps the status and carries no error until it ends.
    auto refresh = list->refresh();
    EXPECT_EQ(state().status, PagedStatus::error);
    EXPECT_FALSE(state().error);
    server->succeed(answer({}));
    EXPECT_EQ(state().status, PagedStatus::ready);
}

TEST_F(PagedControllerTest, CancelledAnswersLeaveTheStateAlone) {
    start();
    // Must be a copy: state() returns a reference, which could follow a change and then compare
    // equal to itself.
    const auto before = state();
    server->fail(ApiException::cancelled());
    EXPECT_EQ(state(), before);
    EXPECT_EQ(state().status, PagedStatus::loading);
}

TEST_F(PagedControllerTest, OfflineFirstLoadShowsTheSavedFirstPage) {
    useSnapshot();
    startReady(rows(0, 2));
    // Gives the save of the first page time to finish before the store is looked at.
    drainEvents();
    ASSERT_EQ(snapshots->saved.count({7, "debts"}), 1u);
    EXPECT_EQ((snapshots->saved[{7, "debts"}].size()), 2u);

    // A new list for the same account, offline.
    list = std::make_shared<FakeList>(server);
    // The setting belongs to the list object, so the new list needs it again. The snapshot store
    // is the same one, which carries the rows over.
    useSnapshot();
    start();
    server->fail(ApiException::networkError());
    EXPECT_EQ(state().status, PagedStatus::ready);
    EXPECT_EQ(ids(), (QStringList{"0", "1"}));
    EXPECT_EQ(state().page, 1);
    // Only the first page was saved, so the list offers no further one, and it keeps the network
    // error beside the rows.
    EXPECT_FALSE(state().hasMore);
    EXPECT_EQ(state().error->code(), "NETWORK_ERROR");
}

TEST_F(PagedControllerTest, OfflineFallbackOnlyForTheInitialQueryAndReadableCopies) {
    struct Case {
        const char* label;
        std::optional<nlohmann::ordered_json> saved;
        bool search;
        ApiException failure;
        PagedStatus status;
        int rows;
    };
    const auto two = nlohmann::ordered_json::array({rowJson(Row{"a", 1, ""}), rowJson(Row{"b", 1, ""})});
    // A time-out counts as a network failure. A saved empty list is a readable copy, so it gives a
    // ready list without rows, whereas a copy that is no list, or has one unreadable row, is
    // dropped whole and leaves the error state.
    const Case cases[] = {
        {"saved copy, time-out", two, false, ApiException::timeout(), PagedStatus::ready, 2},
        {"saved empty list", nlohmann::ordered_json::array(), false, ApiException::networkError(), PagedStatus::ready,
         0},
        {"no saved copy", std::nullopt, false, ApiException::networkError(), PagedStatus::error, 0},
        {"after a search", two, true, ApiException::networkError(), PagedStatus::error, 0},
        {"not a network failure", two, false, ApiException(500, "SERVER_ERROR"), PagedStatus::error, 0},
        {"not a list", nlohmann::ordered_json::object(), false, ApiException::networkError(), PagedStatus::error, 0},
        {"unreadable row", nlohmann::ordered_json::array({{{"id", 5}}}), false, ApiException::networkError(),
         PagedStatus::error, 0},
    };
    for (const auto& c : cases) {
        auto s = std::make_shared<FakeServer>();
        auto store = std::make_shared<FakeSnapshots>();
        if (c.saved) store->saved[{7, "debts"}] = *c.saved;
        auto l = std::make_shared<FakeList>(s);
        l->offlineCopy = PagedSnapshot<Row>{"debts", rowJson, rowFromJson};
        l->build(PagedEnvironment{7, store});
        drainEvents();
        // The search replaces the initial query before anything was answered, so the saved copy no
        // longer matches and the failure below belongs to the search.
        if (c.search) { auto t = l->setQuery(ListQuery("ab")); }
        s->fail(c.failure);
        EXPECT_EQ(l->state().status, c.status) << c.label;
        EXPECT_EQ(l->state().items.size(), c.rows) << c.label;
        EXPECT_EQ(l->state().error->code(), c.failure.code()) << c.label;
    }
}

TEST_F(PagedControllerTest, OnlyTheInitialQueryIsSaved) {
    useSnapshot();
    startReady(rows(0, 2));
    drainEvents();
    // Drops the page saved by the first load, so an entry found later could only come from the
    // search.
    snapshots->saved.clear();
    auto t = list->setQuery(ListQuery("zz"));
    server->succeed(answer(rows(5, 1)));
    EXPECT_TRUE(snapshots->saved.empty());

    // Signed out: nothing is saved.
    auto other = std::make_shared<FakeList>(server);
    other->offlineCopy = PagedSnapshot<Row>{"debts", rowJson, rowFromJson};
    other->build(PagedEnvironment{std::nullopt, snapshots});
    drainEvents();
    server->succeed(answer(rows(0, 1)));
    EXPECT_TRUE(snapshots->saved.empty());
}

TEST_F(PagedControllerTest, SetQueryKeepsRowsWhileTheNewFirstPageLoads) {
    startReady(rows(0, 3));
    const ListQuery search("ab", QString("name"), {{"status", {"b", "a"}}});
    auto t = list->setQuery(search);
    EXPECT_TRUE(state().refreshing);
    EXPECT_EQ(state().query, search);
    EXPECT_EQ(state().items.size(), 3);
    EXPECT_EQ(server->last().query, search);

    server->succeed(answer(rows(9, 1)));
    EXPECT_EQ(ids(), QStringList{"9"});
    EXPECT_EQ(state().query, search);

    // An equal query (values in another order) does nothing.
    auto same = list->setQuery(ListQuery("ab", QString("name"), {{"status", {"a", "b"}}}));
    EXPECT_EQ(server->requests.size(), 2u);
}

TEST_F(PagedControllerTest, FailedNewQueryNeverLeavesOldRowsUnderTheNewQuery) {
    startReady(rows(0, 3));
    const ListQuery search("ab");
    auto t = list->setQuery(search);
    server->fail(ApiException(500, "SERVER_ERROR"));
    EXPECT_EQ(state().status, PagedStatus::ready);
    EXPECT_EQ(state().items.size(), 3);
    EXPECT_EQ(state().query, ListQuery());  // the rows' own query is back
    EXPECT_EQ(state().error->code(), "SERVER_ERROR");

    // Choosing the search again tries it again.
    auto again = list->setQuery(search);
    // Had the failed query stayed in the state, this would count as an equal query and send
    // nothing.
    EXPECT_EQ(server->requests.size(), 3u);
}

TEST_F(PagedControllerTest, SetQueryInTheErrorStateReloadsFromLoading) {
    start();
    server->fail(ApiException(500, "SERVER_ERROR"));
    // The query is the one already set, which would do nothing in a ready list. In the error state
    // it loads again, and from loading, whereas refresh keeps the error status.
    auto t = list->setQuery(ListQuery());
    EXPECT_EQ(server->requests.size(), 2u);
    EXPECT_EQ(state().status, PagedStatus::loading);
    EXPECT_FALSE(state().error);
}

TEST_F(PagedControllerTest, UnloadableQueriesAreIdleAndCancelTheSearchInFlight) {
    // Set before build, because build already asks it: the empty initial query is too short, so
    // the list starts idle and sends nothing.
    list->loadable = [](const ListQuery& q) { return q.search().trimmed().size() >= 2; };
    EXPECT_EQ(list->build().status, PagedStatus::idle);
    drainEvents();
    EXPECT_TRUE(server->requests.empty());

    auto search = list->setQuery(ListQuery("ab"));
    ASSERT_EQ(server->requests.size(), 1u);
    EXPECT_EQ(state().status, PagedStatus::loading);
    auto& inFlight = server->last();

    // One character fails the rule, so the running search is cancelled and the list goes idle,
    // still taking over the new query.
    auto shorter = list->setQuery(ListQuery("a"));
    EXPECT_TRUE(inFlight.token.isCancelled());
    EXPECT_EQ(state().status, PagedStatus::idle);
    EXPECT_EQ(state().query, ListQuery("a"));
    drainEvents();
    EXPECT_EQ(state().status, PagedStatus::idle);
}

TEST_F(PagedControllerTest, AQuerySetBeforeTheFirstLoadReplacesIt) {
    list->build();
    // The first load is scheduled but not yet run. Setting a query now has to replace it, or the
    // drain would send a second request for the empty query.
    auto t = list->setQuery(ListQuery("ab"));
    drainEvents();
    ASSERT_EQ(server->requests.size(), 1u);
    EXPECT_EQ(server->last().query, ListQuery("ab"));
}

TEST_F(PagedControllerTest, LateAnswersOfASupersededLoadAreDropped) {
    startReady(rows(0, 3));
    auto first = list->refresh();
    auto& old = *server->requests.back();
    auto second = list->refresh();
    EXPECT_TRUE(old.token.isCancelled());
    old.reply.complete(answer(rows(50, 1)));  // too late: already failed as cancelled
    // Gives the late answer its chance to be applied before the valid one arrives.
    drainEvents();
    server->succeed(answer(rows(60, 2)));
    EXPECT_EQ(ids(), (QStringList{"60", "61"}));
}

TEST_F(PagedControllerTest, DisposeCancelsAndIgnoresLateAnswers) {
    start();
    auto& pending = server->last();
    list->dispose();
    EXPECT_TRUE(pending.token.isCancelled());
    EXPECT_EQ(state().status, PagedStatus::loading);

    auto again = std::make_shared<FakeList>(server);
    again->build();
    drainEvents();
    auto& next = server->last();
    again.reset();  // destroyed with a request in flight
    EXPECT_TRUE(next.token.isCancelled());
    // Resumes whatever waited on the cancelled request, now that the list is gone; this must not
    // touch the destroyed object.
    drainEvents();
}

TEST_F(PagedControllerTest, RemoveAndRestoreGiveBackTheFormerOrderAndTotal) {
    startReady(rows(0, 5), pageRecord(1, 1, 10));
    // Each pair holds the position before the removal and the row. The total falls by the rows
    // removed, from 10 to 8, although only five were loaded.
    const auto removed = list->removeWhere([](const Row& r) { return r.id == "1" || r.id == "3"; });
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed[0].first, 1);
    EXPECT_EQ(removed[1].first, 3);
    EXPECT_EQ(ids(), (QStringList{"0", "2", "4"}));
    EXPECT_EQ(state().total, 8);

    // The pairs go back in ascending order of position: 1 enters 0, 2, 4 at index 1, then 3 enters
    // 0, 1, 2, 4 at index 3. Every earlier row is in place by then, so the old indexes fit.
    list->restore(removed);
    EXPECT_EQ(ids(), (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(state().total, 10);

    EXPECT_TRUE(list->removeWhere([](const Row&) { return false; }).isEmpty());

    // A position beyond the end appends.
    list->restore({{42, row("x")}});
    EXPECT_EQ(ids().last(), "x");
    EXPECT_EQ(state().total, 11);
}

TEST_F(PagedControllerTest, EditsNeverWrapATotalAtTheEndsOfTheRange) {
    constexpr qint64 kMin = std::numeric_limits<qint64>::min(), kMax = std::numeric_limits<qint64>::max();
    struct Case {
        qint64 total;
        int change;  // rows removed (negative) or put back
        qint64 expected;
    };
    // The total stops at the end of the range: kMin + 1 less 2 gives kMin and kMax - 1 plus 2
    // gives kMax. kMin + 2 and kMax - 2 reach the ends exactly, and 5 less 2 is the ordinary 3.
    for (const Case& c : {Case{kMin, -2, kMin}, Case{kMin + 1, -2, kMin}, Case{kMin + 2, -2, kMin}, Case{5, -2, 3},
                          Case{kMax, 2, kMax}, Case{kMax - 1, 2, kMax}, Case{kMax - 2, 2, kMax}}) {
        list = std::make_shared<FakeList>(server);
        // startReady expects exactly one request, so those of the former case must go.
        server->requests.clear();
        startReady(rows(0, 3), pageRecord(1, 1, c.total));
        if (c.change < 0) list->removeWhere([](const Row& r) { return r.id != "0"; });
        else list->restore({{9, row("x")}, {9, row("y")}});
        EXPECT_EQ(state().total, c.expected) << c.total << " " << c.change;
    }
}

TEST_F(PagedControllerTest, TotalNoneStaysNoneThroughEdits) {
    startReady(rows(0, 3));
    const auto removed = list->removeWhere([](const Row& r) { return r.id == "0"; });
    // Without a page record there is no total to adjust, and neither edit may create one.
    EXPECT_FALSE(state().total);
    list->restore(removed);
    EXPECT_FALSE(state().total);
}

TEST_F(PagedControllerTest, CacheCopiesPatchEveryListOnTheSameCache) {
    auto cache = std::make_shared<EntityCache<Row>>([](const Row& r) { return r.id; },
                                                    [](const RowPtr& cached, const RowPtr& incoming) {
                                                        // Returning the cached copy keeps it; null lets the
                                                        // incoming one in. An equal version is not older, so
                                                        // it counts as incoming.
                                                        return incoming->version < cached->version ? cached : nullptr;
                                                    });
    list->entityCache = cache;
    startReady({row("a"), row("b")});

    auto otherServer = std::make_shared<FakeServer>();
    auto other = std::make_shared<FakeList>(otherServer);
    other->entityCache = cache;
    other->build();
    drainEvents();
    otherServer->succeed(answer({row("b"), row("c")}));

    // Saved by another screen: both lists take the new copy without a reload.
    cache->put(row("b", 2, "new"));
    EXPECT_EQ(list->state().items[1]->name, "new");
    EXPECT_EQ(other->state().items[0]->name, "new");

    // An older copy changes nothing.
    cache->put(row("b", 1, "old"));
    EXPECT_EQ(list->state().items[1]->name, "new");

    // Local update: the edited rows go to the cache and reach the other list.
    list->updateWhere([](const Row& r) { return r.id == "b"; }, [](const Row& r) { return Row{r.id, 3, "edited"}; });
    EXPECT_EQ(list->state().items[1]->name, "edited");
    EXPECT_EQ(other->state().items[0]->name, "edited");
    EXPECT_EQ(cache->operator[]("b")->version, 3);
    // Still the first load alone: both changes arrived through the cache.
    EXPECT_EQ(server->requests.size(), 1u);
}

TEST_F(PagedControllerTest, UpdateWithoutACacheChangesOnlyItsOwnRows) {
    startReady({row("a"), row("b")});
    // With no cache to pass through, the new row goes straight into this list; b, which the
    // predicate rejects, is untouched.
    list->updateWhere([](const Row& r) { return r.id == "a"; }, [](const Row& r) { return Row{r.id, 2, "x"}; });
    EXPECT_EQ(list->state().items[0]->name, "x");
    EXPECT_EQ(list->state().items[1]->name, "");
}

TEST_F(PagedControllerTest, ListenersSeeEveryPublishedState) {
    QList<PagedStatus> seen;
    // The callback gets the former and the next state; only the next one's status is noted.
    auto sub = list->listen([&](const PagedState<Row>&, const PagedState<Row>& next) { seen << next.status; });
    start();
    server->succeed(answer(rows(0, 1)));
    // The loading state is the build's own value; the answer is the one published change.
    EXPECT_EQ(seen, (QList<PagedStatus>{PagedStatus::ready}));
}
