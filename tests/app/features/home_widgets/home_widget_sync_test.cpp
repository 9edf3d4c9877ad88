// The home widgets' writes: the sync's 300 ms debounce and its write rules on the manual clock, the device store
// over a fake bridge, and the background refresh from stored settings.
#include "app/features/home_widgets/application/home_widget_sync.h"
#include "app/core/data/home_privacy.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/home_widgets/application/background_widgets.h"
#include "app/features/home_widgets/data/home_widget_providers.h"
#include "app/features/home_widgets/domain/widget_snapshot.h"
#include "framework/platform/app_timer.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Keeps every snapshot in the order written and finishes at once, so the tests can refer to a
// write by its index and count how many there were.
class RecordingStore : public HomeWidgetStore {
public:
    std::vector<nlohmann::ordered_json> written;
    QCoro::Task<void> write(nlohmann::ordered_json snapshot) override {
        written.push_back(std::move(snapshot));
        co_return;
    }
};

// What the debts and security features would give: the dashboard and the lock's two flags.
struct Sources {
    std::optional<WidgetDashboard> dashboard;
    bool lockReady = false;
    bool lockEnabled = false;
    bool operator==(const Sources&) const = default;
};
// Plays the part of the other features for the sync: a test changes this one state, and the
// dashboard and lock providers, which both watch it, follow.
class SourcesHolder : public fw::Notifier<Sources> {};
const fw::NotifierProvider<SourcesHolder> sourcesProvider("sourcesProvider",
                                                          [](fw::Ref&) { return std::make_shared<SourcesHolder>(); });

// One dinar card on which the user owes nothing. The amount only serves to make two dashboards
// differ.
WidgetDashboard dashboardOwed(qint64 owed) {
    WidgetDashboard d;
    d.cards = {{Currency::iqd, Money(owed, Currency::iqd), Money(0, Currency::iqd)}};
    return d;
}

// The clock is declared first, so it exists before the container and is destroyed after it; the
// sync's timer runs on it, and no real time passes in these tests.
struct Sync : ::testing::Test {
    fw::ManualClock clock;
    testing_support::TestSession session;
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::unique_ptr<fw::ProviderContainer> c;

    void SetUp() override {
        // Stored before the container exists, so the language is English from its first read.
        runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
        c = std::make_unique<fw::ProviderContainer>(session.with({
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            widgetDashboardProvider.overrideWith([](fw::Ref& ref) { return ref.watch(sourcesProvider).dashboard; }),
            widgetLockProvider.overrideWith([](fw::Ref& ref) {
                const Sources s = ref.watch(sourcesProvider);
                return WidgetLockState{s.lockReady, s.lockEnabled};
            }),
            homeWidgetStoreProvider.overrideWithValue(std::shared_ptr<HomeWidgetStore>(store)),
        }));
        testing_support::TestSession::settled(*c);
        // This read is what starts the sync. It comes after the session has settled, and no time
        // has passed on the clock when a test body begins.
        c->read(homeWidgetSyncProvider);
        drainEvents();
    }
    // Edits a copy and hands it back through setState; changing the held state directly would tell
    // no watcher.
    void change(std::function<void(Sources&)> edit) {
        auto holder = c->read(sourcesProvider.notifier());
        Sources next = holder->state();
        edit(next);
        holder->setState(next);
    }
    // Moves the clock once, then drains several times, because a timer that fires can start async
    // steps that queue further ones.
    void advance(std::chrono::milliseconds by) {
        clock.advance(by);
        for (int i = 0; i < 3; ++i) drainEvents();
    }
};

}  // namespace

TEST_F(Sync, WritesOnce300MsAfterTheLastChangeByTheRules) {
    // A full second is well past the debounce, so the missing write comes from the lock rule and
    // not from a timer still running.
    advance(1s);
    EXPECT_TRUE(store->written.empty()) << "the lock's record is not read yet";

    change([](Sources& s) { s.lockReady = true; });
    // 299 ms and then 1 ms pin the delay to exactly 300 ms after the change.
    advance(299ms);
    EXPECT_TRUE(store->written.empty());
    advance(1ms);
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_EQ(store->written[0]["state"], "signed_out");

    // The session changes but the sources still have no dashboard. Again a whole second passes, so
    // the debounce cannot be what holds the write back.
    testing_support::TestSession::signIn(*c, testing_support::testUser(7));
    advance(1s);
    EXPECT_EQ(store->written.size(), 1u) << "no dashboard yet: the widget stays as it was";

    // Five changes within 200 ms write once, 300 ms after the last.
    change([](Sources& s) { s.dashboard = dashboardOwed(1000); });
    advance(50ms);
    // Toggled once, from shown to hidden, which is why the write below masks its amounts.
    runTask(c->read(hideHomeAmountsProvider.notifier())->toggle());
    advance(50ms);
    runTask(c->read(languageProvider.notifier())->set(AppLanguage::ar));
    advance(50ms);
    change([](Sources& s) { s.dashboard = dashboardOwed(2000); });
    advance(50ms);
    // Arabic was set only 100 ms earlier. The snapshot's `rtl` of false shows that it is built
    // from the settings at the time of the write, not from those at an earlier change.
    runTask(c->read(languageProvider.notifier())->set(AppLanguage::en));
    // The changes fall at 0, 50, 100, 150 and 200 ms, so the write is due at 500 ms: this step
    // reaches 499 and the next one 500. A delay counted from the first change would have written
    // at 300.
    advance(299ms);
    EXPECT_EQ(store->written.size(), 1u);
    advance(1ms);
    ASSERT_EQ(store->written.size(), 2u);
    const auto& ready = store->written[1];
    EXPECT_EQ(ready["state"], "ready");
    EXPECT_EQ(ready["rtl"], false);
    EXPECT_EQ(ready["rows"][0]["owed"], "•••") << "the account's hidden amounts";
    EXPECT_EQ(ready["updated_at"], clock.now().toIsoUtc().toStdString());

    // Turning the lock on is a change of its own and writes again, although the dashboard is the
    // same.
    change([](Sources& s) { s.lockEnabled = true; });
    advance(300ms);
    ASSERT_EQ(store->written.size(), 3u);

    // The sources keep their dashboard and lock, so being signed out takes precedence over both.
    testing_support::TestSession::signOut(*c);
    advance(300ms);
    ASSERT_EQ(store->written.size(), 4u);
    EXPECT_EQ(store->written[3]["state"], "signed_out");
}

namespace {

// Each call is noted before the bridge fails or hangs, so the list tells how far a write came and
// not only what succeeded.
class FakeBridge : public HomeWidgetBridge {
public:
    QStringList calls;
    bool fail = false;
    bool hang = false;
    fw::Completer<bool> never;
    QCoro::Task<void> setAppGroup(QString group) override {
        calls << "group " + group;
        co_return;
    }
    QCoro::Task<void> saveData(QString key, QString json) override {
        calls << "save " + key + " " + json;
        if (fail) throw std::runtime_error("bridge refused");
        if (hang) co_await never.wait();
    }
    QCoro::Task<void> updateWidget(QString kind) override {
        calls << "update " + kind;
        co_return;
    }
};

}  // namespace

TEST(DeviceHomeWidgetStore, WritesThroughTheBridgeAndNeverFails) {
    fw::ManualClock clock;
    testing_support::LogCapture log;
    runTask(DeviceHomeWidgetStore().write({{"v", 1}}));  // no bridge on this platform: nothing, no failure

    auto bridge = std::make_shared<FakeBridge>();
    DeviceHomeWidgetStore store(bridge);
    // The expected list fixes the order: the group first, then the save, then one update per
    // widget kind, so a widget is asked to redraw only once its data is there. The JSON keeps its
    // keys in the order given.
    runTask(store.write({{"v", 1}, {"state", "signed_out"}}));
    EXPECT_EQ(bridge->calls,
              (QStringList{"group group.com.brantol.kivoraApp", R"(save kivora_widget {"v":1,"state":"signed_out"})",
                           "update com.kivora.app.widget.KivoraWidgetSmall",
                           "update com.kivora.app.widget.KivoraWidgetMedium"}));

    bridge->calls.clear();
    // The bridge's exception ends inside the store: runTask would pass it on and fail the test.
    // What remains of it is one log line, and the two calls are the group and the save.
    bridge->fail = true;
    runTask(store.write({{"v", 1}}));
    EXPECT_EQ(bridge->calls.size(), 2) << "no widget is asked to update after a failed save";
    EXPECT_EQ(log.lines().filter("Home widgets: ").size(), 1);

    bridge->fail = false;
    bridge->hang = true;
    bool done = false;
    // Detached because this write waits on the hanging save, and the clock has to be moved
    // meanwhile. The store and the flag are parameters, not captures: the lambda object is gone
    // after this statement, while a coroutine keeps its parameters in its own frame.
    fw::detach(
        [](DeviceHomeWidgetStore& s, bool& d) -> QCoro::Task<void> {
            co_await s.write({{"v", 1}});
            d = true;
        }(store, done),
        "test");
    drainEvents();
    // The save is given 5 seconds: at 4999 ms the write still waits, and 1 ms later it has ended
    // by itself although the bridge never answered.
    clock.advance(4999ms);
    drainEvents();
    EXPECT_FALSE(done);
    clock.advance(1ms);
    for (int i = 0; i < 3; ++i) drainEvents();
    EXPECT_TRUE(done);
    // One line is from the refused save and one from the timeout.
    EXPECT_EQ(log.lines().filter("Home widgets: ").size(), 2);
    EXPECT_TRUE(log.lines().last().contains("TimeoutException")) << log.lines().last().toStdString();
    bridge->never.complete(true);  // the late save ends; its result is dropped
    drainEvents();
}

// Runs the refresh without a container: everything it needs comes from the preferences, the secure
// storage and the given functions. The four runs that succeed each add one snapshot, so indexes 0
// to 3 below follow their order.
TEST(BackgroundWidgets, StoredSettingsTheLockAndTheDashboard) {
    auto prefs = std::make_shared<MemoryAppPrefs>();
    auto store = std::make_shared<RecordingStore>();
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    int fetched = 0;
    BackgroundWidgetDeps deps{storage,
                              [&fetched](std::shared_ptr<ApiClient>) -> QCoro::Task<WidgetDashboard> {
                                  ++fetched;
                                  co_return dashboardOwed(5000);
                              },
                              store};
    // The refresh sets this process-wide value from the stored numerals, so it is kept here to be
    // put back after the digits check.
    const Numerals before = DisplayDigits::current;
    runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
    runTask(refreshWidgetsInBackground(nullptr, 3, prefs, deps));
    ASSERT_EQ(store->written.size(), 1u);
    EXPECT_EQ(store->written[0]["rtl"], false);
    EXPECT_NE(store->written[0]["rows"][0]["owed"], "•••");
    EXPECT_EQ(fetched, 1);

    // Another language word is Kurdish; eastern digits are set for the run; the account's hidden amounts.
    runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("fr")));
    runTask(prefs->setString(QStringLiteral("numerals"), QStringLiteral("eastern")));
    // The key ends in the account's number, the same 3 that is passed to the refresh.
    runTask(prefs->setBool(QStringLiteral("hide_home_amounts_3"), true));
    runTask(refreshWidgetsInBackground(nullptr, 3, prefs, deps));
    EXPECT_EQ(store->written[1]["rtl"], true);
    EXPECT_EQ(DisplayDigits::current, Numerals::eastern);
    EXPECT_EQ(store->written[1]["rows"][0]["owed"], "•••");
    DisplayDigits::current = before;

    // A stored lock record, or one that cannot be read, masks everything.
    runTask(prefs->setBool(QStringLiteral("hide_home_amounts_3"), false));
    // The record is an empty object: that it exists is enough, whatever it says.
    runTask(storage->write(QStringLiteral("app_lock"), QStringLiteral("{}")));
    runTask(refreshWidgetsInBackground(nullptr, 3, prefs, deps));
    EXPECT_EQ(store->written[2]["rows"][0]["owed"], "•••");
    // The record is removed before reads are made to fail, so this run masks because the answer is
    // unknown, not because a record was found.
    runTask(storage->remove(QStringLiteral("app_lock")));
    storage->failReads = true;
    runTask(refreshWidgetsInBackground(nullptr, 3, prefs, deps));
    EXPECT_EQ(store->written[3]["rows"][0]["owed"], "•••");

    // A failed fetch reaches the caller and writes nothing.
    deps.fetchDashboard = [](std::shared_ptr<ApiClient>) -> QCoro::Task<WidgetDashboard> {
        throw ApiException(503, QStringLiteral("UNAVAILABLE"));
        // Never reached, but it makes the lambda a coroutine, so the exception travels in the task
        // and is raised where the task is awaited.
        co_return WidgetDashboard{};
    };
    EXPECT_THROW(runTask(refreshWidgetsInBackground(nullptr, 3, prefs, deps)), ApiException);
    // Still the four writes from before: the fetch failed ahead of the store, and the last good
    // snapshot stays in place.
    EXPECT_EQ(store->written.size(), 4u);
}
