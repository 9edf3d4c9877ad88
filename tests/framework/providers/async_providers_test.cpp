// Async providers: loading, data and error; previous data kept; no retry; superseded builds; futures.
#include "framework/providers/providers.h"
#include "tests/support/run_task.h"

#include <deque>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Each build of scriptedProvider waits for the next completer the test resolves.
struct Script {
    // Entry i here and entry i in tokens belong to the same build, because the provider's body
    // pushes both in one go before it suspends. Tests rely on that when they index by build order.
    std::deque<fw::Completer<int>> builds;
    std::vector<fw::CancelToken> tokens;
    // Needs at least one started build, since back() on an empty deque is undefined. Listening,
    // reading or taking a future has to come first.
    fw::Completer<int>& last() { return builds.back(); }
};
Script& script() {
    static Script s;
    return s;
}

// The body runs up to its co_await as soon as the provider is built, so a test can resolve the
// completer straight after listen() without draining events first.
const auto scriptedProvider = fw::AsyncProvider<int>(
    "scriptedProvider",
    [](fw::Ref& ref) -> QCoro::Task<int> {
        script().builds.emplace_back();
        script().tokens.push_back(ref.cancelToken());
        // A copy, held in the coroutine's frame: the wait then doesn't depend on the deque
        // element, which SetUp throws away. Completing the element in the deque still wakes this
        // copy.
        auto completer = script().builds.back();
        co_return co_await completer.wait();
    },
    fw::Lifetime::WhileWatched);

std::exception_ptr failure(const char* text) { return std::make_exception_ptr(std::runtime_error(text)); }

// The pointer must not be null, and must hold something derived from std::exception; any other
// type passes through to the caller.
std::string errorText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) { return ex.what(); }
}

class AsyncProvidersTest : public ::testing::Test {
protected:
    // The script is a static shared by all the tests here, so it is emptied to make builds[0] the
    // first build of the current test.
    void SetUp() override { script() = {}; }
    // Runs after the test body's locals, the container among them, are destroyed, so events still
    // queued are handled here and not during the next test.
    void TearDown() override { drainEvents(); }
};

}  // namespace

TEST_F(AsyncProvidersTest, KeepsThePreviousDataWhileReloadingAndAfterAFailedReload) {
    fw::ProviderContainer c;
    std::vector<fw::AsyncValue<int>> seen;
    auto sub = c.listen(scriptedProvider, [&](const auto&, const fw::AsyncValue<int>& v) { seen.push_back(v); });

    auto v = c.read(scriptedProvider);
    EXPECT_TRUE(v.isLoading());
    EXPECT_FALSE(v.hasValue());
    EXPECT_FALSE(v.isRefreshing());
    EXPECT_EQ(v.valueOrNull(), std::nullopt);

    script().last().complete(7);
    drainEvents();
    v = c.read(scriptedProvider);
    EXPECT_FALSE(v.isLoading());
    EXPECT_EQ(v.value(), 7);

    c.invalidate(scriptedProvider);
    v = c.read(scriptedProvider);
    EXPECT_TRUE(v.isLoading());
    EXPECT_TRUE(v.isRefreshing());
    EXPECT_EQ(v.value(), 7);

    script().last().fail(failure("offline"));
    drainEvents();
    v = c.read(scriptedProvider);
    EXPECT_FALSE(v.isLoading());
    EXPECT_TRUE(v.hasError());
    EXPECT_EQ(errorText(v.error()), "offline");
    EXPECT_TRUE(v.hasValue());
    EXPECT_EQ(v.value(), 7);

    // The loading state that was already there when listen() returned is not reported, so the list
    // starts with the data.
    ASSERT_EQ(seen.size(), 3u);  // data, reloading, failed
    EXPECT_EQ(seen[0].valueOrNull(), 7);
    EXPECT_TRUE(seen[1].isRefreshing());
    EXPECT_TRUE(seen[2].hasError());
}

TEST_F(AsyncProvidersTest, AFailureWithoutDataRethrowsFromValue) {
    fw::ProviderContainer c;
    auto sub = c.listen(scriptedProvider, [](const auto&, const auto&) {});
    script().last().fail(failure("down"));
    drainEvents();
    auto v = c.read(scriptedProvider);
    EXPECT_TRUE(v.hasError());
    EXPECT_FALSE(v.hasValue());
    // value() throws the stored error only because there is no data to give; after a failed reload
    // it returns the kept data instead.
    EXPECT_THROW(v.value(), std::runtime_error);
}

TEST_F(AsyncProvidersTest, AFailedBuildIsNotRetried) {
    fw::ProviderContainer c;
    auto sub = c.listen(scriptedProvider, [](const auto&, const auto&) {});
    script().last().fail(failure("down"));
    drainEvents();
    // Reading the failed state and draining again gives a retry, on read or queued, the chance to
    // show up as a second build.
    c.read(scriptedProvider);
    drainEvents();
    EXPECT_EQ(script().builds.size(), 1u);

    auto v = c.refresh(scriptedProvider);
    EXPECT_TRUE(v.isLoading());
    EXPECT_EQ(script().builds.size(), 2u);
    script().last().complete(1);  // leave no build waiting
}

TEST_F(AsyncProvidersTest, ASupersededBuildNeverOverwritesTheNewerValue) {
    fw::ProviderContainer c;
    auto sub = c.listen(scriptedProvider, [](const auto&, const auto&) {});
    c.invalidate(scriptedProvider);  // a second build starts while the first is still running
    ASSERT_EQ(script().builds.size(), 2u);
    // Cancelling the token doesn't end the coroutine: the first build stays suspended on its
    // completer and can still produce a result below.
    EXPECT_TRUE(script().tokens[0].isCancelled());
    EXPECT_FALSE(script().tokens[1].isCancelled());

    // The newer build finishes first, so the older result arrives last. If the last arrival won,
    // the value would end as 1.
    script().builds[1].complete(2);
    drainEvents();
    script().builds[0].complete(1);
    drainEvents();
    EXPECT_EQ(c.read(scriptedProvider).value(), 2);
}

TEST_F(AsyncProvidersTest, FutureGivesTheResultOfTheLatestBuild) {
    fw::ProviderContainer c;
    // Nothing listens here: the future alone starts the first build, and its wait is enough for
    // invalidate() to start the second at once.
    auto waiting = c.future(scriptedProvider);
    c.invalidate(scriptedProvider);  // the first build is superseded; its waiter follows the new one
    script().builds[0].complete(1);
    script().builds[1].complete(2);
    EXPECT_EQ(runTask(std::move(waiting)), 2);

    // Settled: at once; failed: the error.
    auto sub = c.listen(scriptedProvider, [](const auto&, const auto&) {});
    // Has to come from the stored value: both completers are used up, so a third build would wait
    // on one that nobody resolves.
    EXPECT_EQ(runTask(c.future(scriptedProvider)), 2);
    c.invalidate(scriptedProvider);
    script().last().fail(failure("nope"));
    EXPECT_THROW(runTask(c.future(scriptedProvider)), std::runtime_error);
}

TEST_F(AsyncProvidersTest, AWhileWatchedProviderStaysWhileAFutureWaits) {
    fw::ProviderContainer c;
    auto waiting = c.future(scriptedProvider);
    // Without a user, a WhileWatched provider is disposed when events are drained, so this shows
    // that the pending future counts as one.
    drainEvents();
    EXPECT_TRUE(c.exists(scriptedProvider));
    script().last().complete(5);
    EXPECT_EQ(runTask(std::move(waiting)), 5);
    drainEvents();
    EXPECT_FALSE(c.exists(scriptedProvider));
}

TEST_F(AsyncProvidersTest, AResultArrivingAfterDisposalIsDropped) {
    fw::ProviderContainer c;
    {
        auto sub = c.listen(scriptedProvider, [](const auto&, const auto&) {});
    }
    drainEvents();
    EXPECT_FALSE(c.exists(scriptedProvider));
    EXPECT_TRUE(script().tokens[0].isCancelled());
    // The suspended build still resumes and returns 3, but that must not bring the disposed
    // provider back.
    script().last().complete(3);
    drainEvents();
    EXPECT_FALSE(c.exists(scriptedProvider));
}

namespace {
const auto plusOneProvider = fw::AsyncProvider<int>("plusOneProvider", [](fw::Ref& ref) -> QCoro::Task<int> {
    // Awaiting through ref also makes this provider depend on the source: when that is
    // invalidated, this body runs again from the top, so 1 gives 2 and later 10 gives 11.
    const int base = co_await ref.future(scriptedProvider);
    co_return base + 1;
});
const auto configProvider = fw::AsyncProvider<std::string>::mustOverride("configProvider");
const auto userFamily =
    fw::AsyncFamily<QString, std::string>("userFamily", [](fw::Ref&, const QString& id) -> QCoro::Task<std::string> {
        co_return "user " + id.toStdString();
    });
}  // namespace

TEST_F(AsyncProvidersTest, AnAsyncBuildCanAwaitAnotherAndFollowsItsRebuilds) {
    fw::ProviderContainer c;
    auto sub = c.listen(plusOneProvider, [](const auto&, const auto&) {});
    script().last().complete(1);
    drainEvents();
    EXPECT_EQ(c.read(plusOneProvider).valueOrNull(), 2);

    c.invalidate(scriptedProvider);
    EXPECT_TRUE(c.read(plusOneProvider).isRefreshing());
    script().last().complete(10);
    drainEvents();
    EXPECT_EQ(c.read(plusOneProvider).valueOrNull(), 11);
}

TEST_F(AsyncProvidersTest, OverridesAndMissingOverrides) {
    fw::ProviderContainer missing;
    // The missing override arrives as an error state; read() itself doesn't throw.
    auto v = missing.read(configProvider);
    ASSERT_TRUE(v.hasError());
    EXPECT_EQ(errorText(v.error()), "configProvider must be overridden");

    fw::ProviderContainer given({configProvider.overrideWithValue("cfg")});
    EXPECT_EQ(given.read(configProvider).valueOrNull(), "cfg");  // a value is there at once
    EXPECT_EQ(runTask(given.future(configProvider)), "cfg");
}

TEST_F(AsyncProvidersTest, AsyncFamilyMembersResolvePerKey) {
    fw::ProviderContainer c;
    EXPECT_EQ(runTask(c.future(userFamily("7"))), "user 7");
    EXPECT_EQ(c.read(userFamily("8")).valueOrNull(), "user 8");  // finished without suspending
}

namespace {
class Flag : public fw::Notifier<bool> {
public:
    void raise() { setState(true); }
};
const auto flagProvider = fw::NotifierProvider<Flag>("flagProvider", [](fw::Ref&) { return std::make_shared<Flag>(); });
// Static so that the link outlives the container. The build fills it, and the test must empty it
// before it ends.
std::optional<fw::KeepAliveLink>& keptLink() {
    static std::optional<fw::KeepAliveLink> link;
    return link;
}
const auto holdingProvider = fw::AsyncProvider<int>(
    "holdingProvider",
    [](fw::Ref& ref) -> QCoro::Task<int> {
        keptLink() = ref.keepAlive();
        // Watched before the await, so the dependency already exists when the container goes while
        // the build is suspended.
        ref.watch(flagProvider);
        const int v = co_await ref.future(scriptedProvider);
        ref.read(flagProvider);  // after the container is gone this throws, and the result is dropped
        co_return v;
    },
    fw::Lifetime::WhileWatched);
}  // namespace

TEST_F(AsyncProvidersTest, HandlesThatOutliveTheContainerAreHarmless) {
    auto c = std::make_unique<fw::ProviderContainer>();
    auto sub = c->listen(holdingProvider, [](const auto&, const auto&) {});
    auto flag = c->read(flagProvider.notifier());
    auto waiting = c->future(holdingProvider);
    // Destroyed on purpose with everything open: two suspended builds, a pending future, a
    // listener, a notifier and a keep-alive link. Each is then used once below.
    c.reset();

    // The pending future ends with an error; if it were simply abandoned, runTask would have
    // nothing to finish on.
    EXPECT_THROW(runTask(std::move(waiting)), std::runtime_error);  // disposed with the container
    script().last().complete(1);
    drainEvents();
    flag->raise();
    keptLink()->close();
    sub.close();
    drainEvents();
    keptLink().reset();
}
