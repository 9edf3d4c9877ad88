// The rules of a list on screen: the footer, loading near the end, the one toast of a failed refresh, the
// search pause, and the handle QML holds of a list provider.
#include "app/core/lists/paged_list_view.h"
#include "app/core/lists/paged_list_handle.h"
#include "app/core/lists/search_field.h"
#include "paged_fakes.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using testing_support::drainEvents;

TEST(FooterKind, PrecedenceOfSpinnerRetryShowMoreAndGap) {
    const struct {
        bool loadingMore, failed, hasMore, button;
        FooterKind expected;
    } cases[] = {
        {true, true, true, true, FooterKind::spinner},  // loading wins over an earlier failure
        {false, true, true, true, FooterKind::retry},   // a failure wins over "Show more"
        {false, true, false, false, FooterKind::retry}, {false, false, true, true, FooterKind::showMore},
        {false, false, true, false, FooterKind::gap},  // without the button scrolling loads more
        {false, false, false, true, FooterKind::gap},   {false, false, false, false, FooterKind::gap},
    };
    for (const auto& c : cases)
        EXPECT_EQ(footerKind(c.loadingMore, c.failed, c.hasMore, c.button), c.expected)
            << c.loadingMore << c.failed << c.hasMore << c.button;

    // The overload that takes a whole state must apply the same order: with both more pages and a
    // load-more error present, the error decides.
    auto state = PagedState<Row>::make(PagedStatus::ready, ListQuery());
    state.hasMore = true;
    state.loadMoreError = ApiException::networkError();
    EXPECT_EQ(footerKind(state, false), FooterKind::retry);
}

// The test is extent minus offset below 400. Offset 600.5 of 1000 leaves 399.5 and loads; offset
// -50 of 300 leaves 350 and loads too.
TEST(ShouldLoadMore, AroundTheFourHundredPixelEdge) {
    const struct {
        double extent, offset;
        bool expected;
    } cases[] = {
        {1000, 599, false},                                           // 401 left
        {1000, 600, false},                                           // exactly 400 left is not below it
        {1000, 600.5, true}, {1000, 1000, true}, {1000, 1200, true},  // overscrolled past the end
        {0, 0, true},                                                 // a short list that does not scroll
        {300, -50, true},                                             // pulled down on a short list
        {5000, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shouldLoadMore(c.extent, c.offset), c.expected) << c.extent << " " << c.offset;
}

namespace {
struct Toasts {
    QStringList codes;
    // The returned function points back at this object, so the Toasts must outlive whatever holds
    // the sink. The tests declare it before the subscription or handle, which is then destroyed
    // first.
    FailureToast sink() {
        return [this](const ApiException& e) { codes << e.code(); };
    }
};
}  // namespace

TEST(RefreshErrors, OneToastPerFailedRefreshWhileRowsShow) {
    auto server = std::make_shared<FakeServer>();
    FakeList list(server);
    list.build();
    Toasts toasts;
    auto sub = listenForRefreshErrors(list, toasts.sink());
    // build() needs the events drained before its first request reaches the server; answering
    // earlier would find no request to answer.
    drainEvents();
    server->succeed(answer(rows(0, 3)));

    // No drain is needed here: refresh() has sent its request by the time it returns, so the next
    // line answers the new request and not the finished first page.
    fw::detach(list.refresh(), "test");
    server->fail(ApiException(500, "SERVER_ERROR"));
    EXPECT_EQ(toasts.codes, QStringList{"SERVER_ERROR"});
    EXPECT_EQ(list.state().items.size(), 3);  // rows stay

    // Rows are patched while the error stands: no second toast.
    list.updateWhere([](const Row&) { return true; }, [](const Row& r) { return Row{r.id, 2, r.name}; });
    EXPECT_EQ(toasts.codes.size(), 1);

    // The next refresh clears the error when it starts, so failing again toasts again.
    fw::detach(list.refresh(), "test");
    server->fail(ApiException::timeout());
    EXPECT_EQ(toasts.codes, (QStringList{"SERVER_ERROR", "TIMEOUT"}));

    // A first-page failure is the error view's business, not a toast.
    fw::detach(list.retry(), "test");
    server->fail(ApiException::networkError());
    EXPECT_EQ(list.state().status, PagedStatus::error);
    EXPECT_EQ(toasts.codes.size(), 2);
}

TEST(RefreshErrors, OfflineCopyToastsOnceAndAgainOnTheNextOfflineRefresh) {
    auto server = std::make_shared<FakeServer>();
    auto snapshots = std::make_shared<FakeSnapshots>();
    // The account 1 and the key "rows" must match the environment and the offlineCopy below, or
    // the lookup finds nothing and the list has no copy to fall back on.
    snapshots->saved[{1, "rows"}] = nlohmann::ordered_json::array({rowJson(Row{"a", 1, "A"})});
    FakeList list(server);
    list.offlineCopy = PagedSnapshot<Row>{"rows", rowJson, rowFromJson};
    list.build(PagedEnvironment{1, snapshots});
    Toasts toasts;
    auto sub = listenForRefreshErrors(list, toasts.sink());
    drainEvents();
    server->fail(ApiException::networkError());
    // fail() has already drained once; this second drain gives the list time to load and show the
    // saved copy after the failure.
    drainEvents();
    // The list is ready with one row and yet carries the refresh error, and that pairing is what
    // triggers the toast.
    ASSERT_EQ(list.state().status, PagedStatus::ready);
    ASSERT_EQ(list.state().items.size(), 1);
    EXPECT_EQ(toasts.codes, QStringList{"NETWORK_ERROR"});

    fw::detach(list.refresh(), "test");
    server->fail(ApiException::networkError());
    drainEvents();
    EXPECT_EQ(toasts.codes.size(), 2);

    // Listening to a list that already shows its offline copy announces it at once.
    Toasts late;
    // The new listener has seen no earlier state, so an error that is already standing counts as
    // new to it. The first listener is unaffected.
    auto lateSub = listenForRefreshErrors(list, late.sink());
    EXPECT_EQ(late.codes, QStringList{"NETWORK_ERROR"});
}

// The arguments run: an earlier state was seen, it had the error, the list is ready now, it has
// the error now. A toast needs the last two true and no error in the earlier state.
TEST(RefreshErrors, EdgeOverStateFlags) {
    EXPECT_TRUE(RefreshErrorEdge::crosses(false, false, true, true));  // first state seen
    EXPECT_TRUE(RefreshErrorEdge::crosses(true, false, true, true));
    EXPECT_FALSE(RefreshErrorEdge::crosses(true, true, true, true));    // still the same failure
    EXPECT_FALSE(RefreshErrorEdge::crosses(true, false, false, true));  // error status: the error view
    EXPECT_FALSE(RefreshErrorEdge::crosses(true, false, true, false));
}

class SearchDebouncerTest : public ::testing::Test {
protected:
    // Declared before the debouncer so that it exists first and goes last. The debouncer is not
    // handed a clock, so the manual one has to be in place around it.
    fw::ManualClock clock;
    SearchDebouncer debouncer;
    QStringList reports;
    void SetUp() override {
        QObject::connect(&debouncer, &SearchDebouncer::reported, [this](const QString& t) { reports << t; });
    }
    // Moves the time first and drains afterwards, so that a report queued by the move has arrived
    // before the next check.
    void wait(int ms) {
        clock.advance(std::chrono::milliseconds(ms));
        drainEvents();
    }
};

TEST_F(SearchDebouncerTest, FastTypingReportsTheLastTextOnceAfterThePause) {
    debouncer.edited("a");
    wait(100);
    debouncer.edited("ab");
    wait(100);
    debouncer.edited("abc");
    // The edits fall at 0, 100 and 200 ms, and each one restarts the 300 ms pause. At 499 ms
    // nothing is due yet, though the first edit is long past; at 500 ms "abc" is reported.
    wait(299);
    EXPECT_TRUE(reports.isEmpty());
    wait(1);
    EXPECT_EQ(reports, QStringList{"abc"});
    wait(1000);
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(SearchDebouncerTest, APauseBetweenLettersReportsBothTexts) {
    debouncer.edited("a");
    // No time passes between these two edits, so "a" is replaced before its pause ends and "ab" is
    // the first text reported.
    debouncer.edited("ab");
    wait(300);
    debouncer.edited("abc");
    wait(300);
    EXPECT_EQ(reports, (QStringList{"ab", "abc"}));
}

TEST_F(SearchDebouncerTest, ClearAndSubmitReportAtOnceAndDropThePendingReport) {
    debouncer.edited("ab");
    debouncer.cleared();
    // Checked before the clock moves, which proves the report does not wait for the pause. The
    // 1000 ms that follow would bring out "ab" if it were still pending.
    EXPECT_EQ(reports, QStringList{""});
    wait(1000);
    EXPECT_EQ(reports, QStringList{""});

    debouncer.edited("xy");
    // The pending text equals the submitted one, so a report that was not dropped would show up as
    // a second "xy" in the list below.
    debouncer.submitted("xy");
    wait(1000);
    EXPECT_EQ(reports, (QStringList{"", "xy"}));
}

TEST_F(SearchDebouncerTest, DisposalDropsThePendingReportAndTheIntervalIsSettable) {
    QStringList seen;
    {
        SearchDebouncer slow(std::chrono::milliseconds(450));
        QObject::connect(&slow, &SearchDebouncer::reported, [&](const QString& t) { seen << t; });
        slow.edited("user");
        wait(449);
        EXPECT_TRUE(seen.isEmpty());
        wait(1);
        EXPECT_EQ(seen, QStringList{"user"});
        // Still pending when the block ends and destroys the debouncer. The wait after the block
        // runs well past 450 ms, so a surviving timer would add "user2".
        slow.edited("user2");
    }
    wait(1000);
    EXPECT_EQ(seen, QStringList{"user"});
}

namespace {
const auto handleServerProvider = fw::Provider<std::shared_ptr<FakeServer>>::mustOverride("handleServerProvider");
// The list is built from whichever server the container supplies, so the fixture has to override
// handleServerProvider before the handle is made.
const auto handleListProvider = fw::NotifierProvider<FakeList>(
    "handleListProvider",
    [](fw::Ref& ref) { return buildPagedList(ref, std::make_shared<FakeList>(ref.read(handleServerProvider)), {}); },
    fw::Lifetime::WhileWatched);

QHash<int, QByteArray> nameRoles() { return {{Qt::UserRole, "name"}}; }
// The role is called "name" but is filled with the row's id, because rows() leaves the names
// empty.
QVariant nameOf(const Row& r, int role) { return role == Qt::UserRole ? QVariant(r.id) : QVariant(); }
}  // namespace

// The member order matters: the container's override takes the server, and the handle is declared
// last so that it is destroyed before the toasts, container and server it uses.
class PagedListHandleTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeServer> server = std::make_shared<FakeServer>();
    fw::ProviderContainer container{{handleServerProvider.overrideWithValue(server)}};
    Toasts toasts;
    std::unique_ptr<PagedListHandleOf<FakeList>> handle;

    void SetUp() override {
        handle.reset(makePagedListHandle(container, handleListProvider, nameRoles(), nameOf, nullptr));
        handle->setFailureToast(toasts.sink());
        // Brings the first page's request to the server, so a test can begin by answering it.
        drainEvents();
    }
};

TEST_F(PagedListHandleTest, ScrollingNearTheEndAsksOnceWhileAPageLoads) {
    QAbstractItemModelTester tester(handle->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    server->succeed(answer(rows(0, 20), pageRecord(1, 3, 60)));
    ASSERT_EQ(handle->model()->rowCount(), 20);
    EXPECT_EQ(handle->footer(false), PagedListHandle::Gap);

    handle->scrolled(2000, 1000);  // far from the end
    EXPECT_EQ(server->requests.size(), 1u);
    // 300 pixels are left here, under the 400 limit, so page 2 is requested. The call before it
    // left 1000, and the next one leaves 250 but finds the page already loading.
    handle->scrolled(2000, 1700);
    handle->scrolled(2000, 1750);  // ignored: the page is on its way
    drainEvents();
    EXPECT_EQ(server->requests.size(), 2u);
    EXPECT_EQ(server->last().page, 2);
    EXPECT_EQ(handle->footer(false), PagedListHandle::Spinner);

    server->fail(ApiException(503, "SERVER_ERROR"));
    EXPECT_EQ(handle->footer(false), PagedListHandle::Retry);
    EXPECT_EQ(handle->model()->rowCount(), 20);
    EXPECT_TRUE(toasts.codes.isEmpty());  // a further page's failure is the footer's

    // After a failure the same page is asked for again, so rows 20 to 39 join the first 20 and
    // make 40.
    handle->loadMore();
    drainEvents();
    server->succeed(answer(rows(20, 20), pageRecord(2, 3, 60)));
    EXPECT_EQ(handle->model()->rowCount(), 40);
}

TEST_F(PagedListHandleTest, FailedListKeepsItsErrorViewWhileARefreshRuns) {
    server->fail(ApiException::networkError());
    ASSERT_EQ(handle->model()->status(), PagedListModel::Error);
    EXPECT_TRUE(handle->errorOffline());
    EXPECT_FALSE(handle->retrying());

    // The list has no rows, so the handle keeps showing the old error and reports the running
    // attempt through retrying(). Switching to the loading state would make the error view vanish
    // and come back on another failure.
    fw::detach(handle->refreshTask(), "test");
    EXPECT_EQ(handle->model()->status(), PagedListModel::Error);
    EXPECT_EQ(handle->errorCode(), "NETWORK_ERROR");  // still explained, though the controller cleared it
    EXPECT_TRUE(handle->retrying());

    server->fail(ApiException(500, "SERVER_ERROR"));
    EXPECT_EQ(handle->errorCode(), "SERVER_ERROR");
    EXPECT_FALSE(handle->retrying());
    // Both failures came with no rows on screen, so the error view shows them and no toast is due.
    EXPECT_TRUE(toasts.codes.isEmpty());

    fw::detach(handle->refreshTask(), "test");
    server->succeed(answer(rows(0, 2)));
    EXPECT_EQ(handle->model()->status(), PagedListModel::Ready);
    EXPECT_EQ(handle->errorCode(), "");
}

TEST_F(PagedListHandleTest, RefreshFailureWithRowsToastsOnceAndQueryChangesAreFollowed) {
    server->succeed(answer(rows(0, 2)));
    QSignalSpy queries(handle.get(), &PagedListHandle::queryChanged);
    fw::detach(handle->setQuery(ListQuery("ab")), "test");
    // The new query is visible before the server answers, and its change is signalled once. The
    // answer then replaces the two old rows with a single one.
    EXPECT_EQ(handle->query(), ListQuery("ab"));
    EXPECT_EQ(queries.count(), 1);
    server->succeed(answer(rows(5, 1)));
    EXPECT_EQ(handle->model()->rowCount(), 1);

    // One row is showing when this refresh fails, so the failure goes to the toast and the row
    // stays.
    fw::detach(handle->refreshTask(), "test");
    server->fail(ApiException::networkError());
    EXPECT_EQ(toasts.codes, QStringList{"NETWORK_ERROR"});
    EXPECT_EQ(handle->model()->rowCount(), 1);
}
