// Async notifiers, streams and readers: state while loading and refreshing, superseded and late results,
// subscriptions that end with their build, getters that outlive it.
#include "framework/providers/providers.h"
#include "tests/support/run_task.h"

#include <deque>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runTask;

namespace {

std::deque<fw::Completer<int>>& loads() {
    static std::deque<fw::Completer<int>> q;
    return q;
}

class Offset : public fw::Notifier<int> {
public:
    void set(int v) { setState(v); }
};
const auto offsetProvider =
    fw::NotifierProvider<Offset>("offsetProvider", [](fw::Ref&) { return std::make_shared<Offset>(); });

class KindBalance : public fw::AsyncNotifier<int> {
public:
    void add(int n) {
        update([n](int v) { return v + n; });
    }

protected:
    QCoro::Task<int> build(fw::Ref& ref) override {
        const int offset = ref.watch(offsetProvider);
        loads().emplace_back();
        auto load = loads().back();
        co_return co_await load.wait() + offset;
    }
};

const auto balanceProvider = fw::AsyncNotifierProvider<KindBalance>(
    "balanceProvider", [](fw::Ref&) { return std::make_shared<KindBalance>(); }, fw::Lifetime::WhileWatched);

std::exception_ptr failure() { return std::make_exception_ptr(std::runtime_error("offline")); }

struct AsyncKindsTest : ::testing::Test {
    void SetUp() override { loads().clear(); }
    void TearDown() override { drainEvents(); }
};

}  // namespace

TEST_F(AsyncKindsTest, AnAsyncNotifierLoadsRefreshesKeepingItsDataAndUpdates) {
    fw::ProviderContainer c;
    std::vector<fw::AsyncValue<int>> seen;
    auto sub = c.listen(balanceProvider, [&](const auto&, const fw::AsyncValue<int>& v) { seen.push_back(v); });
    EXPECT_TRUE(c.read(balanceProvider).isLoading());
    loads().back().complete(10);
    drainEvents();
    EXPECT_EQ(c.read(balanceProvider).valueOrNull(), 10);

    auto balance = c.read(balanceProvider.notifier());
    balance->add(5);
    EXPECT_EQ(c.read(balanceProvider).valueOrNull(), 15);

    // A refresh shows the data while it loads, and keeps it after a failure.
    auto refreshing = balance->refresh();
    EXPECT_TRUE(c.read(balanceProvider).isRefreshing());
    EXPECT_EQ(c.read(balanceProvider).valueOrNull(), 15);
    loads().back().fail(failure());
    runTask(std::move(refreshing));
    EXPECT_TRUE(c.read(balanceProvider).hasError());
    EXPECT_EQ(c.read(balanceProvider).valueOrNull(), 15);

    // Of two refreshes the later one lands, whatever order they end in.
    auto first = balance->refresh();
    auto second = balance->refresh();
    loads()[loads().size() - 1].complete(2);
    loads()[loads().size() - 2].complete(1);
    runTask(std::move(second));
    runTask(std::move(first));
    EXPECT_EQ(c.read(balanceProvider), fw::AsyncValue<int>::data(2));
    EXPECT_EQ(seen.back(), fw::AsyncValue<int>::data(2));
}

TEST_F(AsyncKindsTest, ARebuiltAsyncNotifierStartsFromTheOldDataAndTheOldOneIsIgnored) {
    fw::ProviderContainer c;
    auto sub = c.listen(balanceProvider, [](const auto&, const auto&) {});
    loads().back().complete(10);
    drainEvents();
    auto old = c.read(balanceProvider.notifier());

    c.read(offsetProvider.notifier())->set(100);  // what build watched changed
    drainEvents();
    auto now = c.read(balanceProvider.notifier());
    EXPECT_NE(now, old);
    EXPECT_TRUE(c.read(balanceProvider).isRefreshing());
    EXPECT_EQ(c.read(balanceProvider).valueOrNull(), 10);

    old->add(1);  // replaced: changes nothing
    runTask(old->refresh());
    EXPECT_EQ(c.read(balanceProvider).valueOrNull(), 10);
    loads().back().complete(1);
    drainEvents();
    EXPECT_EQ(c.read(balanceProvider).valueOrNull(), 101);
}

TEST_F(AsyncKindsTest, AnAsyncNotifierDisposedWhileLoadingDropsItsResult) {
    fw::ProviderContainer c;
    std::weak_ptr<KindBalance> gone;
    {
        auto sub = c.listen(balanceProvider, [](const auto&, const auto&) {});
        gone = c.read(balanceProvider.notifier());
    }
    drainEvents();
    EXPECT_FALSE(c.exists(balanceProvider));
    EXPECT_FALSE(gone.expired());  // its build still runs
    loads().back().complete(3);
    drainEvents();
    EXPECT_TRUE(gone.expired());
}

namespace {

// One account balance per key, loaded with the key's length added.
class KeyedBalance : public fw::AsyncNotifier<int> {
public:
    explicit KeyedBalance(QString key) : key_(std::move(key)) {}

protected:
    QCoro::Task<int> build(fw::Ref&) override {
        loads().emplace_back();
        auto load = loads().back();
        co_return co_await load.wait() + int(key_.size());
    }

private:
    QString key_;
};

const fw::AsyncNotifierFamily<QString, KeyedBalance> keyedBalanceProvider(
    "keyedBalanceProvider", [](fw::Ref&, const QString& key) { return std::make_shared<KeyedBalance>(key); },
    fw::Lifetime::WhileWatched);

}  // namespace

TEST_F(AsyncKindsTest, AnAsyncNotifierFamilyKeepsOneNotifierPerKeyAndSetDataSkipsTheLoadingPhase) {
    fw::ProviderContainer c;
    std::vector<fw::AsyncValue<int>> seen;
    auto a =
        c.listen(keyedBalanceProvider("ab"), [&](const auto&, const fw::AsyncValue<int>& v) { seen.push_back(v); });
    auto b = c.listen(keyedBalanceProvider("abcd"), [](const auto&, const auto&) {});
    EXPECT_NE(c.read(keyedBalanceProvider("ab").notifier()), c.read(keyedBalanceProvider("abcd").notifier()));
    EXPECT_EQ(keyedBalanceProvider("ab").name(), "keyedBalanceProvider(ab)");
    ASSERT_EQ(loads().size(), 2u);

    // A value published while the first build still runs shows at once as data; the build's answer is dropped.
    c.read(keyedBalanceProvider("ab").notifier())->setData(7);
    drainEvents();
    EXPECT_EQ(c.read(keyedBalanceProvider("ab")), fw::AsyncValue<int>::data(7));
    EXPECT_EQ(seen.back(), fw::AsyncValue<int>::data(7));
    loads()[0].complete(10);
    loads()[1].complete(20);
    drainEvents();
    EXPECT_EQ(c.read(keyedBalanceProvider("ab")).valueOrNull(), 7);
    EXPECT_EQ(c.read(keyedBalanceProvider("abcd")).valueOrNull(), 24);

    // Invalidating the family rebuilds every member, each from its old data; a replaced notifier publishes nothing.
    auto old = c.read(keyedBalanceProvider("ab").notifier());
    c.invalidate(keyedBalanceProvider);
    drainEvents();
    EXPECT_EQ(loads().size(), 4u);
    EXPECT_TRUE(c.read(keyedBalanceProvider("ab")).isRefreshing());
    EXPECT_EQ(c.read(keyedBalanceProvider("abcd")).valueOrNull(), 24);
    old->setData(99);
    EXPECT_EQ(c.read(keyedBalanceProvider("ab")).valueOrNull(), 7);

    // The rebuilds still waiting end, so their frames finish before the container goes.
    loads()[2].complete(0);
    loads()[3].complete(0);
    drainEvents();
}

namespace {

// A stand-in for a database watch: values are pushed by the test while the subscription is open.
struct Feed {
    std::optional<fw::StreamSink<QString>> sink;
    int opened = 0;
    int closed = 0;
};
Feed& feed() {
    static Feed f;
    return f;
}
struct KindSubscription {
    ~KindSubscription() { ++feed().closed; }
};

const auto feedKeyProvider =
    fw::NotifierProvider<Offset>("feedKeyProvider", [](fw::Ref&) { return std::make_shared<Offset>(); });
const auto feedProvider =
    fw::StreamProvider<QString>("feedProvider", [](fw::Ref& ref, fw::StreamSink<QString> sink) -> fw::StreamHandle {
        if (ref.watch(feedKeyProvider) < 0) throw std::runtime_error("no feed");
        ++feed().opened;
        feed().sink = sink;
        return std::make_shared<KindSubscription>();
    });

}  // namespace

TEST_F(AsyncKindsTest, AStreamGivesItsValuesAndEndsItsSubscriptionWithItsBuild) {
    feed() = {};
    fw::ProviderContainer c;
    {
        std::vector<fw::AsyncValue<QString>> seen;
        auto sub = c.listen(feedProvider, [&](const auto&, const fw::AsyncValue<QString>& v) { seen.push_back(v); });
        EXPECT_TRUE(c.read(feedProvider).isLoading());
        feed().sink->add("a");
        feed().sink->add("b");
        feed().sink->addError(failure());
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[1], fw::AsyncValue<QString>::data("b"));
        EXPECT_TRUE(seen[2].hasError());
        EXPECT_EQ(seen[2].valueOrNull(), "b");

        // A rebuild opens a new subscription (showing the last data until its first value); the old sink is dead.
        auto oldSink = *feed().sink;
        c.read(feedKeyProvider.notifier())->set(1);
        drainEvents();
        EXPECT_EQ(feed().opened, 2);
        EXPECT_EQ(feed().closed, 1);
        EXPECT_FALSE(oldSink.isActive());
        oldSink.add("late");
        EXPECT_TRUE(c.read(feedProvider).isRefreshing());
        EXPECT_EQ(c.read(feedProvider).valueOrNull(), "b");

        c.read(feedKeyProvider.notifier())->set(-1);  // a build that throws is an error
        drainEvents();
        EXPECT_TRUE(c.read(feedProvider).hasError());
        c.read(feedKeyProvider.notifier())->set(2);
        drainEvents();
    }
    drainEvents();  // nothing watches: disposed, subscription closed
    EXPECT_FALSE(c.exists(feedProvider));
    EXPECT_EQ(feed().closed, feed().opened);
    EXPECT_FALSE(feed().sink->isActive());
}

namespace {
int counterValue = 0;
const auto counterProvider = fw::Provider<int>(
    "counterProvider", [](fw::Ref&) { return counterValue; }, fw::Lifetime::WhileWatched);
const auto readerHolder =
    fw::Provider<std::function<int()>>("readerHolder", [](fw::Ref& ref) { return ref.reader(counterProvider, -1); });
const auto memberReader = fw::Provider<int>("memberReader", [](fw::Ref& ref) {
    static const auto family = fw::ProviderFamily<int, int>("readFamily", [](fw::Ref&, const int& k) { return k; });
    ref.reader(family(1), 0);
    return 0;
});
}  // namespace

TEST_F(AsyncKindsTest, AReaderReadsWhileItsBuildLastsAndFallsBackAfter) {
    std::function<int()> get;
    {
        fw::ProviderContainer c;
        get = c.read(readerHolder);
        counterValue = 4;
        EXPECT_EQ(get(), 4);
        counterValue = 5;
        drainEvents();
        EXPECT_EQ(get(), 5);  // read again each time (the WhileWatched source went in between)

        c.invalidate(readerHolder);
        EXPECT_EQ(get(), -1);  // that build ended
        get = c.read(readerHolder);
        EXPECT_EQ(get(), 5);
        EXPECT_THROW(c.read(memberReader), std::logic_error);
    }
    EXPECT_EQ(get(), -1);  // the container went
}

namespace {
class QuietBalance : public fw::AsyncNotifier<int> {
public:
    QuietBalance() : AsyncNotifier(Refresh::Quiet) {}
    int failures = 0;

protected:
    QCoro::Task<int> build(fw::Ref&) override {
        loads().emplace_back();
        auto load = loads().back();
        co_return co_await load.wait();
    }
    void refreshFailed(std::exception_ptr) override { ++failures; }
};
const auto quietProvider =
    fw::AsyncNotifierProvider<QuietBalance>("quietProvider", [](fw::Ref&) { return std::make_shared<QuietBalance>(); });
}  // namespace

TEST_F(AsyncKindsTest, AQuietRefreshChangesNothingUntilItSucceeds) {
    fw::ProviderContainer c;
    c.read(quietProvider);
    auto quiet = c.read(quietProvider.notifier());

    // A refresh that fails while the first load waits: the first load still lands.
    auto failing = quiet->refresh();
    loads().back().fail(failure());
    runTask(std::move(failing));
    EXPECT_EQ(quiet->failures, 1);
    EXPECT_TRUE(c.read(quietProvider).isLoading());
    loads().front().complete(1);
    drainEvents();
    EXPECT_EQ(c.read(quietProvider), fw::AsyncValue<int>::data(1));

    // Not shown as loading; an older answer arriving after a newer one is dropped.
    auto older = quiet->refresh();
    auto newer = quiet->refresh();
    EXPECT_FALSE(c.read(quietProvider).isLoading());
    loads().back().complete(3);
    runTask(std::move(newer));
    loads()[loads().size() - 2].complete(2);
    runTask(std::move(older));
    EXPECT_EQ(c.read(quietProvider), fw::AsyncValue<int>::data(3));
}

namespace {
int selections = 0;
class Parity : public fw::AsyncNotifier<int> {
public:
    explicit Parity(Refresh refresh) : AsyncNotifier(refresh) {}
    std::vector<fw::CancelToken> tokens;

protected:
    QCoro::Task<int> build(fw::Ref& ref) override {
        const int parity = ref.watch(offsetProvider.select([](int v) {
            ++selections;
            return v % 2;
        }));
        tokens.push_back(ref.cancelToken());
        loads().emplace_back();
        auto load = loads().back();
        co_return co_await load.wait() + parity;
    }
};
const auto shownParityProvider = fw::AsyncNotifierProvider<Parity>(
    "shownParityProvider", [](fw::Ref&) { return std::make_shared<Parity>(Parity::Refresh::Shown); });
const auto quietParityProvider = fw::AsyncNotifierProvider<Parity>(
    "quietParityProvider", [](fw::Ref&) { return std::make_shared<Parity>(Parity::Refresh::Quiet); });
}  // namespace

TEST_F(AsyncKindsTest, EachRefreshRunsUnderItsOwnTokenAndRemakesItsWatchWithoutAddingOne) {
    for (const auto* provider : {&shownParityProvider, &quietParityProvider}) {
        SCOPED_TRACE(provider->name());
        const bool shown = provider == &shownParityProvider;
        std::vector<fw::CancelToken> tokens;
        {
            fw::ProviderContainer c;
            auto sub = c.listen(*provider, [](const auto&, const auto&) {});
            auto parity = c.read(provider->notifier());
            std::vector<QCoro::Task<void>> refreshes;
            for (int i = 0; i < 3; ++i) refreshes.push_back(parity->refresh());
            tokens = parity->tokens;
            ASSERT_EQ(tokens.size(), 4u);
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                for (std::size_t j = i + 1; j < tokens.size(); ++j) EXPECT_FALSE(tokens[i] == tokens[j]);
                // A shown refresh cancels the run it supersedes; a quiet one lets the earlier run land.
                EXPECT_EQ(tokens[i].isCancelled(), shown && i + 1 < tokens.size()) << i;
            }

            // The four runs made one selective watch between them: one selection per change of the source (the
            // parity stays, so nothing rebuilds).
            selections = 0;
            c.read(offsetProvider.notifier())->set(2);
            EXPECT_EQ(selections, 1);

            for (auto& load : loads()) load.complete(0);
            for (auto& r : refreshes) runTask(std::move(r));
            loads().clear();
        }
        for (const auto& token : tokens) EXPECT_TRUE(token.isCancelled());  // the container went
    }
}

TEST_F(AsyncKindsTest, AWriteWinsOverTheBuildsInFlight) {
    for (const auto* provider : {&shownParityProvider, &quietParityProvider}) {
        SCOPED_TRACE(provider->name());
        fw::ProviderContainer c;
        auto sub = c.listen(*provider, [](const auto&, const auto&) {});
        auto parity = c.read(provider->notifier());
        loads().back().complete(1);
        drainEvents();

        // A refresh in flight, then a write, then the refresh's older server answer: the write stays.
        auto refreshing = parity->refresh();
        parity->setData(5);
        EXPECT_EQ(c.read(*provider), fw::AsyncValue<int>::data(5));
        loads().back().complete(1);
        runTask(std::move(refreshing));
        EXPECT_EQ(c.read(*provider), fw::AsyncValue<int>::data(5));

        // The same for update, and an overtaken build's failure shows nothing either.
        auto failing = parity->refresh();
        parity->update([](int v) { return v + 1; });
        loads().back().fail(failure());
        runTask(std::move(failing));
        EXPECT_EQ(c.read(*provider), fw::AsyncValue<int>::data(6));

        // A refresh that starts after the write lands.
        auto later = parity->refresh();
        loads().back().complete(8);
        runTask(std::move(later));
        EXPECT_EQ(c.read(*provider), fw::AsyncValue<int>::data(8));
        loads().clear();
    }
}

namespace {
struct Note {
    qint64 version = 0;
    QString text;
    bool operator==(const Note&) const = default;
};
// The server's note: the load gives its version.
class NoteDetail : public fw::AsyncNotifier<Note> {
protected:
    QCoro::Task<Note> build(fw::Ref&) override {
        loads().emplace_back();
        auto load = loads().back();
        co_return Note{co_await load.wait(), QStringLiteral("server")};
    }
};
const auto noteProvider =
    fw::AsyncNotifierProvider<NoteDetail>("noteProvider", [](fw::Ref&) { return std::make_shared<NoteDetail>(); });
}  // namespace

TEST_F(AsyncKindsTest, AnOvertakenAnswerWithAVersionLandsOnlyWhenNewerThanTheWrite) {
    const struct {
        int answered;
        QString shown;
    } cases[] = {{1, "mine"}, {2, "mine"}, {3, "server"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.answered);
        fw::ProviderContainer c;
        auto sub = c.listen(noteProvider, [](const auto&, const auto&) {});
        auto note = c.read(noteProvider.notifier());
        note->setData(Note{2, QStringLiteral("mine")});  // overtakes the first build
        loads().back().complete(k.answered);
        drainEvents();
        ASSERT_TRUE(c.read(noteProvider).hasValue());
        EXPECT_EQ(c.read(noteProvider).value().text, k.shown);
        EXPECT_FALSE(c.read(noteProvider).isLoading());
        loads().clear();
    }
}
