// Plain and notifier providers: watching, selecting, listening, families, lifetimes, hooks and overrides.
#include "framework/providers/providers.h"
#include "tests/support/run_task.h"

#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {

// No starting value is passed here, and the tests rely on the state beginning at 0. Both methods
// go through setState, so setting the value the notifier already holds changes nothing for its
// watchers (UnchangedValuesDoNotNotify).
class Counter : public fw::Notifier<int> {
public:
    void increment() { setState(state() + 1); }
    void set(int v) { setState(v); }
};

// The defaulted comparison is field by field. A type without operator== notifies even when the new
// value is the same, as ValuesWithoutEqualityAlwaysNotify shows.
struct Pair {
    int a = 0;
    int b = 0;
    bool operator==(const Pair&) const = default;
};

// Each setter builds a whole new Pair and copies the other half from the current state, so one
// call changes at most one field. The select test depends on that: setB(5) on {0, 0} gives {0, 5}
// and leaves a alone.
class PairHolder : public fw::Notifier<Pair> {
public:
    void setA(int a) { setState({a, state().b}); }
    void setB(int b) { setState({state().a, b}); }
};

// What the providers below built and disposed, in order.
std::vector<std::string>& events() {
    // The list is made on first use and lives until the process ends, so every container and test
    // writes to the same one.
    static std::vector<std::string> e;
    return e;
}
// Matches whole strings, so "build square 3" is not counted for an event such as "build square
// 30".
int count(const std::string& event) { return int(std::count(events().begin(), events().end(), event)); }
// Builds call this before they watch anything, which puts a provider's "build" entry ahead of
// those of the sources it pulls in. The hook copies the name because it runs long after the build
// has returned.
void note(fw::Ref& ref, const std::string& name) {
    events().push_back("build " + name);
    ref.onDispose([name] { events().push_back("dispose " + name); });
}

class ProvidersTest : public ::testing::Test {
protected:
    // Entries written while the previous test's container was being torn down are dropped here
    // too, since that container is gone before the next SetUp.
    void SetUp() override { events().clear(); }
};

// The provider object is only a description. The Counter it makes belongs to the container that
// reads it, so a test with a new container starts from 0 again even though this constant is
// shared.
const auto counterProvider =
    fw::NotifierProvider<Counter>("counterProvider", [](fw::Ref&) { return std::make_shared<Counter>(); });

// ref.watch both returns the current count and records the dependency, so a later change of the
// counter makes this value stale.
const auto doubledProvider = fw::Provider<int>("doubledProvider", [](fw::Ref& ref) {
    note(ref, "doubled");
    return ref.watch(counterProvider) * 2;
});

// Integer division lets neighbouring counts share a result: 0 and 1 both give 0, and 2 gives 1.
// Tests use this to cause a rebuild whose value stays the same.
const auto halfProvider = fw::Provider<int>("halfProvider", [](fw::Ref& ref) {
    note(ref, "half");
    return ref.watch(counterProvider) / 2;
});

const auto pairProvider =
    fw::NotifierProvider<PairHolder>("pairProvider", [](fw::Ref&) { return std::make_shared<PairHolder>(); });

// The dependency is on the selected field and not on the whole Pair, so a state change that leaves
// a as it was does not run this build again.
const auto aTimesTenProvider = fw::Provider<int>("aTimesTenProvider", [](fw::Ref& ref) {
    note(ref, "aTimesTen");
    return ref.watch(pairProvider.select([](const Pair& p) { return p.a; })) * 10;
});

}  // namespace

TEST_F(ProvidersTest, WatchersRebuildWhenTheirSourceChanges) {
    fw::ProviderContainer c;
    EXPECT_FALSE(c.exists(doubledProvider));
    EXPECT_EQ(c.read(doubledProvider), 0);
    EXPECT_EQ(c.read(doubledProvider), 0);
    EXPECT_EQ(count("build doubled"), 1);  // built lazily, once

    std::vector<std::pair<std::optional<int>, int>> heard;
    // The provider was built by the read above, so listening adds no build, and the value 0 it
    // already holds becomes the previous value of the first notification.
    auto sub = c.listen(doubledProvider,
                        [&](const std::optional<int>& prev, const int& next) { heard.emplace_back(prev, next); });
    // The counter goes from 0 to 1 and the doubled value from 0 to 2, without any read of
    // doubledProvider in between.
    c.read(counterProvider.notifier())->increment();
    // A listened provider is rebuilt at once and its listener hears previous and next.
    EXPECT_EQ(count("build doubled"), 2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, 0);
    EXPECT_EQ(heard[0].second, 2);

    sub.close();
    // The counter is now 2, but with the subscription closed the doubled value is merely stale.
    // The read below runs the third build and gets 2 * 2 = 4, and the closed listener hears
    // nothing of it.
    c.read(counterProvider.notifier())->increment();
    EXPECT_EQ(count("build doubled"), 2);  // unlistened: rebuilt only when read again
    EXPECT_EQ(c.read(doubledProvider), 4);
    EXPECT_EQ(count("build doubled"), 3);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(ProvidersTest, UnchangedValuesDoNotNotify) {
    fw::ProviderContainer c;
    int heard = 0;
    // Listening runs the first build, which is why the build count reaches 2 after a single set
    // below.
    auto sub = c.listen(halfProvider, [&](const auto&, const auto&) { ++heard; });
    auto counter = c.read(counterProvider.notifier());
    counter->set(1);  // 1 / 2 == 0: rebuilt, but the same value
    EXPECT_EQ(count("build half"), 2);
    EXPECT_EQ(heard, 0);
    counter->set(1);  // the same state: nothing rebuilds
    EXPECT_EQ(count("build half"), 2);
    // 2 / 2 is 1 where the held value was 0, so this is the first change that gets past the
    // equality check.
    counter->set(2);
    EXPECT_EQ(heard, 1);
}

TEST_F(ProvidersTest, ValuesWithoutEqualityAlwaysNotify) {
    // Without operator== two of these cannot be compared, so the framework has no way to tell that
    // a rebuilt value is unchanged.
    struct Opaque {
        int v;
    };
    static const auto opaqueProvider =
        fw::Provider<Opaque>("opaqueProvider", [](fw::Ref& ref) { return Opaque{ref.watch(counterProvider) / 2}; });
    fw::ProviderContainer c;
    int heard = 0;
    auto sub = c.listen(opaqueProvider, [&](const auto&, const auto&) { ++heard; });
    // The result is 1 / 2 == 0, the same number as before, yet the listener is called. With an
    // int, as in halfProvider, it would stay silent.
    c.read(counterProvider.notifier())->set(1);
    EXPECT_EQ(heard, 1);
}

TEST_F(ProvidersTest, SelectRebuildsOnlyWhenTheSelectedPartChanges) {
    fw::ProviderContainer c;
    std::vector<std::pair<std::optional<int>, int>> heardB;
    // The empty listener is there to keep the provider listened to, so a needed rebuild happens at
    // once and shows in the build count without a read.
    auto subA = c.listen(aTimesTenProvider, [](const auto&, const auto&) {});
    auto subB = c.listen(pairProvider.select([](const Pair& p) { return p.b; }),
                         [&](const std::optional<int>& prev, const int& next) { heardB.emplace_back(prev, next); });
    auto pair = c.read(pairProvider.notifier());

    // The state goes from {0, 0} to {0, 5}. The selected a is still 0, so aTimesTen is not
    // rebuilt, while the listener on b hears 0 and then 5.
    pair->setB(5);
    EXPECT_EQ(count("build aTimesTen"), 1);
    ASSERT_EQ(heardB.size(), 1u);
    EXPECT_EQ(heardB[0], std::make_pair(std::optional<int>(0), 5));

    // Now a goes from 0 to 3, which rebuilds aTimesTen to 30. The selected b stays 5, so its
    // listener is not called a second time.
    pair->setA(3);
    EXPECT_EQ(count("build aTimesTen"), 2);
    EXPECT_EQ(c.read(aTimesTenProvider), 30);
    EXPECT_EQ(heardB.size(), 1u);
}

TEST_F(ProvidersTest, WatchingTheNotifierIgnoresStateChanges) {
    // Watching the notifier depends on which Counter object the container holds, not on the state
    // inside it. The raw pointer owns nothing, so it can be used only while something else, here
    // the container, keeps that Counter alive.
    static const auto handleProvider = fw::Provider<Counter*>("handleProvider", [](fw::Ref& ref) {
        note(ref, "handle");
        return ref.watch(counterProvider.notifier()).get();
    });
    fw::ProviderContainer c;
    auto sub = c.listen(handleProvider, [](const auto&, const auto&) {});
    // Both reads return the pointer stored by the one build. The state still moves from 0 to 2,
    // which shows that the notifier works normally while its holder is left alone.
    c.read(handleProvider)->increment();
    c.read(handleProvider)->increment();
    EXPECT_EQ(count("build handle"), 1);
    EXPECT_EQ(c.read(counterProvider), 2);
}

TEST_F(ProvidersTest, ListenReportsPreviousAndNext) {
    struct Case {
        bool fireImmediately;
        std::vector<std::pair<std::optional<int>, int>> expected;
    };
    const Case cases[] = {
        {false, {{0, 1}, {1, 2}}},
        {true, {{std::nullopt, 0}, {0, 1}, {1, 2}}},
    };
    for (const auto& tc : cases) {
        // A new container for each case puts the counter back to 0, so the first case leaves
        // nothing behind for the second.
        fw::ProviderContainer c;
        std::vector<std::pair<std::optional<int>, int>> heard;
        // With fireImmediately the listener is called for the value held at listen time, with no
        // previous value. Without it the first call comes from the first increment, as 0 and then
        // 1.
        auto sub = c.listen(
            counterProvider, [&](const std::optional<int>& prev, const int& next) { heard.emplace_back(prev, next); },
            tc.fireImmediately);
        c.read(counterProvider.notifier())->increment();
        c.read(counterProvider.notifier())->increment();
        EXPECT_EQ(heard, tc.expected) << "fireImmediately " << tc.fireImmediately;
    }
}

TEST_F(ProvidersTest, ListenersHearFailuresThroughOnError) {
    static const auto oddFailsProvider = fw::Provider<int>("oddFailsProvider", [](fw::Ref& ref) {
        // The watch has to come before the throw. It records the dependency, so a failed build
        // still runs again when the counter moves to an even number.
        const int n = ref.watch(counterProvider);
        if (n % 2) throw std::runtime_error("odd");
        return n;
    });
    struct Case {
        int start;
        bool fireImmediately;
        std::vector<std::string> expected;  // after two increments
    };
    // An error leaves no previous value behind. Starting at 0, the counter goes to 1 (error) and
    // then 2, which is reported as "none->2" and not "0->2". Starting at 1 without
    // fireImmediately, the error held at listen time goes unreported, so 2 comes first and 3 then
    // fails.
    const Case cases[] = {
        {0, false, {"error", "none->2"}},
        {0, true, {"none->0", "error", "none->2"}},
        {1, false, {"none->2", "error"}},
        {1, true, {"error", "none->2", "error"}},  // the error held at listen time comes first
    };
    for (const auto& tc : cases) {
        fw::ProviderContainer c;
        // Moves the counter before the provider has been built, so the build started by listen
        // already sees the starting value and fails at once when it is 1.
        for (int i = 0; i < tc.start; ++i) c.read(counterProvider.notifier())->increment();
        std::vector<std::string> heard;
        auto sub = c.listen(
            oddFailsProvider,
            [&](const std::optional<int>& prev, const int& next) {
                heard.push_back((prev ? std::to_string(*prev) : "none") + "->" + std::to_string(next));
            },
            tc.fireImmediately, [&](std::exception_ptr) { heard.push_back("error"); });
        c.read(counterProvider.notifier())->increment();
        c.read(counterProvider.notifier())->increment();
        EXPECT_EQ(heard, tc.expected) << "start " << tc.start << " fireImmediately " << tc.fireImmediately;
    }
}

TEST_F(ProvidersTest, ADiamondRebuildsItsTipOnceWithConsistentInputs) {
    // Both inputs depend on the same counter, so one change reaches the tip along two paths. The
    // order in which the two watch calls are evaluated is unspecified in C++, and the expectations
    // hold for either order.
    static const auto tipProvider = fw::Provider<std::pair<int, int>>("tipProvider", [](fw::Ref& ref) {
        note(ref, "tip");
        return std::make_pair(ref.watch(doubledProvider), ref.watch(halfProvider));
    });
    fw::ProviderContainer c;
    std::vector<std::pair<int, int>> seen;
    auto sub = c.listen(tipProvider, [&](const auto&, const std::pair<int, int>& next) { seen.push_back(next); });
    // Setting 4 gives 8 and 2. Were the tip rebuilt after just one input had changed, the listener
    // would also see a mixed pair such as {8, 0} or {0, 2}, and the build count would be 3.
    c.read(counterProvider.notifier())->set(4);
    EXPECT_EQ(count("build tip"), 2);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{8, 2}}));
}

namespace cycle_test {
// The build of first names second, so second must be declared ahead of it. Without extern the
// const would be a definition with internal linkage. The builds run only on a read, when both
// objects have been constructed.
extern const fw::Provider<int> second;
const fw::Provider<int> first("first", [](fw::Ref& ref) { return ref.watch(second) + 1; });
const fw::Provider<int> second("second", [](fw::Ref& ref) { return ref.watch(first) + 1; });
}  // namespace cycle_test

TEST_F(ProvidersTest, ACycleFailsInsteadOfLooping) {
    fw::ProviderContainer c;
    // Reading first starts its build, which watches second, which watches first while that is
    // still being built. The container reports this as a logic_error, and it passes through both
    // builds to the caller.
    EXPECT_THROW(c.read(cycle_test::first), std::logic_error);
}

// --- Families

namespace {
// A family turns a key into a provider of its own, and the build receives that key. The key in the
// event name lets the tests count the builds of one member apart from the others.
const auto squareFamily = fw::ProviderFamily<qint64, qint64>("squareFamily", [](fw::Ref& ref, const qint64& k) {
    note(ref, "square " + std::to_string(k));
    return k * k;
});
const auto greetingFamily =
    fw::ProviderFamily<QString, QString>("greetingFamily", [](fw::Ref& ref, const QString& name) {
        note(ref, "greeting " + name.toStdString());
        return QStringLiteral("hello ") + name;
    });
}  // namespace

TEST_F(ProvidersTest, FamilyMembersAreKeyedAndInvalidatedAloneOrTogether) {
    fw::ProviderContainer c;
    // A key must lead to the same provider object each time, because what a container holds for a
    // member would otherwise not be found again under the same key.
    EXPECT_EQ(&squareFamily(3), &squareFamily(3));
    EXPECT_NE(&squareFamily(3), &squareFamily(4));
    EXPECT_EQ(squareFamily(3).name(), "squareFamily(3)");
    EXPECT_EQ(c.read(squareFamily(3)), 9);
    EXPECT_EQ(c.read(squareFamily(4)), 16);
    EXPECT_EQ(c.read(greetingFamily("ann")), "hello ann");
    // Calling the family with 5 hands out a provider, but nothing is built in the container until
    // it is read.
    EXPECT_FALSE(c.exists(squareFamily(5)));

    // The invalidated member has no listener, so it waits for the next read to be rebuilt. Member
    // 4 answers from its first build.
    c.invalidate(squareFamily(3));
    c.read(squareFamily(3));
    c.read(squareFamily(4));
    EXPECT_EQ(count("build square 3"), 2);
    EXPECT_EQ(count("build square 4"), 1);

    // Passing the family itself reaches every member this container holds: 3 is then built a third
    // time and 4 a second time.
    c.invalidate(squareFamily);
    c.read(squareFamily(3));
    c.read(squareFamily(4));
    c.read(greetingFamily("ann"));
    EXPECT_EQ(count("build square 3"), 3);
    EXPECT_EQ(count("build square 4"), 2);
    EXPECT_EQ(count("build greeting ann"), 1);  // another family is untouched
}

TEST_F(ProvidersTest, NotifierFamilyMembersHoldTheirOwnState) {
    static const auto countersFamily = fw::NotifierFamily<QString, Counter>(
        "countersFamily", [](fw::Ref&, const QString&) { return std::make_shared<Counter>(); });
    fw::ProviderContainer c;
    c.read(countersFamily("a").notifier())->increment();
    EXPECT_EQ(c.read(countersFamily("a")), 1);
    EXPECT_EQ(c.read(countersFamily("b")), 0);
    // The state lives in the notifier objects, so dropping them loses it: "a" was at 1 and reads 0
    // afterwards.
    c.invalidate(countersFamily);
    EXPECT_EQ(c.read(countersFamily("a")), 0);  // a new notifier
}

TEST_F(ProvidersTest, AFamilyCanBeOverriddenAsAWhole) {
    // The replacement receives the key just as the real build does, so one function serves all
    // members. Key 7 gives -7 and not 49, and the missing build event shows that the original was
    // not run.
    fw::ProviderContainer c({squareFamily.overrideWith([](fw::Ref&, const qint64& k) { return -k; })});
    EXPECT_EQ(c.read(squareFamily(7)), -7);
    EXPECT_EQ(count("build square 7"), 0);
}

// --- Lifetimes

namespace {
// With WhileWatched the value is dropped after the turn in which it has no watcher left. The
// providers above pass no lifetime and are kept.
const auto autoProvider = fw::Provider<int>(
    "autoProvider",
    [](fw::Ref& ref) {
        note(ref, "auto");
        return 1;
    },
    fw::Lifetime::WhileWatched);

const auto autoParentProvider = fw::Provider<int>(
    "autoParentProvider",
    [](fw::Ref& ref) {
        note(ref, "parent");
        return ref.watch(autoProvider) + 1;
    },
    fw::Lifetime::WhileWatched);

// This provider has the default lifetime, so it remains after a single read, and the watch it
// holds counts as a watcher of autoProvider for as long.
const auto keptProvider = fw::Provider<int>("keptProvider", [](fw::Ref& ref) {
    note(ref, "kept");
    return ref.watch(autoProvider);
});

// The link has to be kept outside the build so that a test can close it later. It is empty until
// linkedProvider is first built, and a later build replaces it.
std::optional<fw::KeepAliveLink>& heldLink() {
    static std::optional<fw::KeepAliveLink> link;
    return link;
}
const auto linkedProvider = fw::Provider<int>(
    "linkedProvider",
    [](fw::Ref& ref) {
        note(ref, "linked");
        heldLink() = ref.keepAlive();
        return 1;
    },
    fw::Lifetime::WhileWatched);
}  // namespace

TEST_F(ProvidersTest, WhileWatchedProvidersAreDisposedOnceUnwatchedAfterTheTurn) {
    fw::ProviderContainer c;
    auto sub = c.listen(autoParentProvider, [](const auto&, const auto&) {});
    // Closing the last subscription does not dispose anything yet. Whether the provider is still
    // unwatched is decided once the event loop runs, and by then the new listener counts.
    sub.close();
    // A quick re-listen in the same turn keeps the value.
    sub = c.listen(autoParentProvider, [](const auto&, const auto&) {});
    drainEvents();
    EXPECT_TRUE(c.exists(autoParentProvider));
    EXPECT_EQ(count("build parent"), 1);

    sub.close();
    EXPECT_TRUE(c.exists(autoParentProvider));
    drainEvents();
    // Disposing the parent releases the child it watched.
    EXPECT_FALSE(c.exists(autoParentProvider));
    EXPECT_FALSE(c.exists(autoProvider));
    // The parent logs its build before it watches the child, hence the order of the first two
    // entries. On the way out the child loses its last watcher only when the parent goes, so it is
    // disposed second, within the same drain.
    EXPECT_EQ(events(), (std::vector<std::string>{"build parent", "build auto", "dispose parent", "dispose auto"}));
}

TEST_F(ProvidersTest, AOneOffReadOfAWhileWatchedProviderDoesNotKeepIt) {
    fw::ProviderContainer c;
    // A read creates the value but does not count as a watcher, so the value lasts until the end
    // of the turn.
    EXPECT_EQ(c.read(autoProvider), 1);
    EXPECT_TRUE(c.exists(autoProvider));
    drainEvents();
    EXPECT_FALSE(c.exists(autoProvider));
}

TEST_F(ProvidersTest, AKeptWatcherKeepsAWhileWatchedSourceAlive) {
    fw::ProviderContainer c;
    c.read(keptProvider);
    drainEvents();
    EXPECT_TRUE(c.exists(keptProvider));
    EXPECT_TRUE(c.exists(autoProvider));
}

TEST_F(ProvidersTest, AKeepAliveLinkHoldsUntilClosed) {
    fw::ProviderContainer c;
    c.read(linkedProvider);
    // Nothing listens to the provider here, so the link alone carries it through the drain.
    drainEvents();
    EXPECT_TRUE(c.exists(linkedProvider));
    // This is an ASSERT because the lines below dereference the optional.
    ASSERT_TRUE(heldLink() && heldLink()->isOpen());

    heldLink()->close();
    EXPECT_FALSE(heldLink()->isOpen());
    drainEvents();
    EXPECT_FALSE(c.exists(linkedProvider));
    heldLink()->close();  // closing twice is harmless
}

TEST_F(ProvidersTest, DisposeHooksRunBeforeEveryRebuildAndCancelTheBuild) {
    // The list is static because the provider is static as well and its lambda captures nothing.
    // It therefore outlives the test body and has to be cleared before use.
    static std::vector<fw::CancelToken> tokens;
    tokens.clear();
    static const auto hookedProvider = fw::Provider<int>("hookedProvider", [](fw::Ref& ref) {
        note(ref, "hooked");
        tokens.push_back(ref.cancelToken());
        return ref.watch(counterProvider);
    });
    fw::ProviderContainer c;
    c.read(hookedProvider);
    // Invalidating ends the current build straight away: its hook runs and its token is cancelled
    // before any new build exists. The rebuild itself waits for the read below.
    c.invalidate(hookedProvider);
    EXPECT_TRUE(tokens[0].isCancelled());  // cancelled at once
    c.read(hookedProvider);
    c.read(counterProvider.notifier())->increment();
    c.read(hookedProvider);
    // The first dispose comes from the invalidate and the second from the changed counter. Each
    // one stands before the build that replaces the value, so two builds of the provider never
    // overlap.
    EXPECT_EQ(events(), (std::vector<std::string>{"build hooked", "dispose hooked", "build hooked", "dispose hooked",
                                                  "build hooked"}));
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_TRUE(tokens[1].isCancelled());
    // The last token belongs to the build whose value is still in use, so it stays open.
    EXPECT_FALSE(tokens[2].isCancelled());
}

TEST_F(ProvidersTest, RefreshRebuildsAtOnce) {
    fw::ProviderContainer c;
    c.read(keptProvider);
    // One call drops the held value, builds again and returns the result, with no separate read.
    EXPECT_EQ(c.refresh(keptProvider), 1);
    EXPECT_EQ(count("build kept"), 2);
}

TEST_F(ProvidersTest, ExistsNeverCreates) {
    fw::ProviderContainer c;
    EXPECT_FALSE(c.exists(keptProvider));
    // Asked twice because a check that created the provider would answer false once and true from
    // then on.
    EXPECT_FALSE(c.exists(keptProvider));
    EXPECT_EQ(count("build kept"), 0);
    c.invalidate(keptProvider);  // invalidating what does not exist creates nothing
    EXPECT_FALSE(c.exists(keptProvider));
    c.read(keptProvider);
    EXPECT_TRUE(c.exists(keptProvider));
}

// --- Overrides and failures

namespace {
const auto apiNameProvider = fw::Provider<std::string>::mustOverride("apiNameProvider");
const auto greetingProvider = fw::Provider<std::string>("greetingProvider", [](fw::Ref& ref) {
    note(ref, "greeting");
    return "hi " + ref.watch(apiNameProvider);
});
int failures = 0;
// The return type is written out because a body that only throws would otherwise be deduced as
// returning void.
const auto failingProvider = fw::Provider<int>("failingProvider", [](fw::Ref&) -> int {
    ++failures;
    throw std::runtime_error("boom");
});
}  // namespace

TEST_F(ProvidersTest, AMissingOverrideFailsWithItsName) {
    fw::ProviderContainer c;
    try {
        c.read(apiNameProvider);
        FAIL() << "no exception";
    } catch (const std::exception& e) { EXPECT_STREQ(e.what(), "apiNameProvider must be overridden"); }
    // Its watchers fail with the same error.
    EXPECT_THROW(c.read(greetingProvider), fw::MustOverrideError);
}

TEST_F(ProvidersTest, OverridesReplaceTheBuild) {
    fw::ProviderContainer byValue({apiNameProvider.overrideWithValue("prod")});
    EXPECT_EQ(byValue.read(greetingProvider), "hi prod");
    byValue.invalidate(apiNameProvider);  // a value override is never rebuilt
    EXPECT_EQ(byValue.read(apiNameProvider), "prod");

    // The two overrides work together: the replaced greeting build watches the overridden name and
    // so gives "yo x". Overrides belong to the container they are given to, so byValue is not
    // affected.
    fw::ProviderContainer byBuild(
        {apiNameProvider.overrideWithValue("x"),
         greetingProvider.overrideWith([](fw::Ref& ref) { return "yo " + ref.watch(apiNameProvider); })});
    EXPECT_EQ(byBuild.read(greetingProvider), "yo x");
    EXPECT_EQ(count("build greeting"), 1);  // only the first container used the real build
}

TEST_F(ProvidersTest, AFailedBuildStaysFailedUntilInvalidated) {
    // The counter is a global, so it is reset here in case the provider has already run in this
    // process.
    failures = 0;
    fw::ProviderContainer c;
    EXPECT_THROW(c.read(failingProvider), std::runtime_error);
    // The stored error is thrown again without running the build, so the count is still 1 after
    // two reads. Draining the events shows that there is no retry in the background either.
    EXPECT_THROW(c.read(failingProvider), std::runtime_error);
    drainEvents();
    EXPECT_EQ(failures, 1);
    c.invalidate(failingProvider);
    EXPECT_THROW(c.read(failingProvider), std::runtime_error);
    EXPECT_EQ(failures, 2);
    EXPECT_THROW(c.refresh(failingProvider), std::runtime_error);
    EXPECT_EQ(failures, 3);
}

// --- Deferred work and listeners inside builds

TEST_F(ProvidersTest, DeferredWorkRunsAfterTheSyncWorkOnlyForTheCurrentBuild) {
    static std::vector<std::string> order;
    order.clear();
    static const auto deferringProvider = fw::Provider<int>("deferringProvider", [](fw::Ref& ref) {
        const int n = ref.watch(counterProvider);
        // The number is copied because the work runs after the build has returned. It also tells
        // which build the work came from.
        ref.defer([n] { order.push_back("deferred " + std::to_string(n)); });
        return n;
    });
    fw::ProviderContainer c;
    c.read(deferringProvider);
    // This makes the first build stale. The read that follows replaces it before the event loop
    // has run, so "deferred 0" is dropped with it and "deferred 1" remains.
    c.read(counterProvider.notifier())->increment();
    c.read(deferringProvider);  // supersedes the first build before its work ran
    // A zero timer also waits for the event loop. Being queued after the deferred work, it shows
    // that this work runs ahead of timers started later in the same turn.
    QTimer::singleShot(0, [] { order.push_back("timer"); });
    order.push_back("sync");
    drainEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"sync", "deferred 1", "timer"}));
}

TEST_F(ProvidersTest, ListenersOfABuildEndWithIt) {
    static std::vector<int> heard;
    heard.clear();
    static const auto listeningProvider = fw::Provider<int>("listeningProvider", [](fw::Ref& ref) {
        note(ref, "listening");
        // Unlike watch, listen does not tie the value to the counter: an increment calls the
        // callback but does not rebuild the provider.
        ref.listen(counterProvider, [](const std::optional<int>&, const int& next) { heard.push_back(next); });
        return 0;
    });
    fw::ProviderContainer c;
    c.read(listeningProvider);
    c.read(counterProvider.notifier())->increment();
    // Ends the first build and its listener, and the read then sets up a new one. If the old
    // listener were still active, the increment to 2 would be heard twice, giving {1, 2, 2}.
    c.invalidate(listeningProvider);
    c.read(listeningProvider);
    c.read(counterProvider.notifier())->increment();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));  // the first build's listener stopped
}
