/*
 * Tests the refresher that turns data events and revalidation requests into reloads. An event
 * becomes a set of keys, rows map each key to steps, and each step acts on a target registered by
 * name. Most tests register targets that only write a log and compare that log. Two rules run
 * through them: a key is reloaded once per turn of the event loop, and revalidation skips a key
 * fetched less than 5 seconds ago unless the app has resumed since. Draining the events ends a
 * turn.
 */
#include "app/core/data/account_scope.h"
#include "app/core/data/data_refresher.h"
#include "app/core/data/revalidate.h"
#include "app/core/tables/product_tables.h"
#include "framework/platform/app_clock.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {

// Every target of the reload rows (the product's by default), by the kind of step that names it, recording what
// the refresher did to it.
struct Recorder {
    // Lines read "invalidate name(id)", "refresh name(id)" or "run name", in the order in which
    // the refresher acted.
    QStringList log;
    QSet<QString> existing;  // lists (and providers) that exist; "name" or "name(id)"

    // Registers each target once, by the kind of the first step that names it. The callbacks keep
    // a pointer to this recorder, so it must outlive the refresher that gets the targets.
    RefreshTargets targets(const std::vector<ReloadRow>& rows = productReloadRows()) {
        RefreshTargets t;
        for (const ReloadRow& row : rows) {
            for (const ReloadStep& step : row.steps) {
                const QString name = QString::fromLatin1(step.target);
                // A fallback is registered as an invalidation, since that is what happens to it
                // when the list does not exist. This comes before the contains check, so it is
                // done even where the step's own target is already known.
                if (step.orElse) addInvalidated(t, QString::fromLatin1(step.orElse));
                if (t.contains(name)) continue;
                switch (step.kind) {
                case ReloadStep::invalidate: addInvalidated(t, name); break;
                case ReloadStep::refreshList: addList(t, name); break;
                case ReloadStep::run:
                    t.addAction(name, [this, name](fw::ProviderContainer&) { log.append("run " + name); });
                    break;
                }
            }
        }
        return t;
    }

private:
    void addInvalidated(RefreshTargets& t, const QString& name) {
        t.add(name, {.invalidate = [this, name](fw::ProviderContainer&, const std::optional<QString>& id) {
                  log.append("invalidate " + name + (id ? "(" + *id + ")" : QString()));
              }});
    }
    void addList(RefreshTargets& t, const QString& name) {
        // Gives the same "name(id)" form that existing uses, or the bare name without an id, so
        // one text serves both the lookup and the log.
        auto full = [name](const std::optional<QString>& id) { return name + (id ? "(" + *id + ")" : QString()); };
        t.addList(
            name,
            [this, full](fw::ProviderContainer&, const std::optional<QString>& id) {
                // "*" in existing makes each list count as present.
                return existing.contains(full(id)) || existing.contains("*");
            },
            [this, full](fw::ProviderContainer&, const std::optional<QString>& id) {
                log.append("refresh " + full(id));
            });
    }
};

// Replaces the app's clock for as long as it lives. now counts microseconds while advanceMs takes
// milliseconds, so advanceMs(5'000) adds 5'000'000. The clock reads now through this, so the
// object has to stay where it was made.
struct ClockControl {
    qint64 now = 1'700'000'000'000'000;
    ClockControl() {
        AppClock::set([this] { return fw::Instant::fromMicros(now); });
    }
    // Without the reset the app's clock would go on reading a destroyed object.
    ~ClockControl() { AppClock::reset(); }
    void advanceMs(qint64 ms) { now += ms * 1000; }
};

struct Fixture {
    fw::ProviderContainer container;
    Recorder recorder;
    // Declared after the container and the recorder because it uses both: it is built after them
    // and destroyed before them.
    DataRefresher refresher{container, recorder.targets()};
    ClockControl clock;

    // Returns what one event reloads. Draining first matters, because keys already reloaded in the
    // current turn would be skipped, and the log is cleared only afterwards so that leftover work
    // is not counted. Nothing is drained after on: events reload during the call, while revalidate
    // waits for a microtask.
    QStringList reloadOf(const DataEvent& event) {
        drainEvents();  // end the previous turn
        recorder.log.clear();
        refresher.on(event);
        return recorder.log;
    }
};

}  // namespace

// Which entries of the event table each event takes, in which order, and where a record's own keys go.
TEST(DataRefresher, EachEventTakesItsEntriesOfTheEventTable) {
    using namespace EventKeys;
    // Builds the expected texts, the parts first and then the record keys. A record such as
    // "debt(d9)" is split at the bracket into the name "debt" and the id "d9", the closing bracket
    // being chopped off.
    const auto joined = [](std::initializer_list<DataKeySet> parts, QStringList records = {}) {
        DataKeySet all;
        for (const DataKeySet& p : parts) all.addAll(p);
        for (const QString& r : records) all.add(DataKey(r.section('(', 0, 0), r.section('(', 1).chopped(1)));
        return all.texts();
    };
    // One sync carrying both record ids and flags, to show the order of the parts and not only
    // their presence.
    SyncArrived sync;
    sync.debtIds = {"d1", "d2"};
    sync.changeIds = {"c1"};
    sync.allDebts = true;
    sync.friends = true;
    sync.plan = true;
    sync.notifications = true;
    sync.me = true;
    // The debts' part, each record's key, then the other flags' parts.
    DataKeySet everything = syncDebts();
    everything.addAll(syncAllDebts());
    everything.addAll({DataKeys::debt("d1"), DataKeys::debt("d2"), DataKeys::change("c1")});
    for (const DataKeySet& part : {syncFriends(), syncPlan(), syncNotifications(), syncMe()}) everything.addAll(part);
    SyncArrived onlyPlan;
    onlyPlan.plan = true;
    SyncArrived onlyAChange;
    onlyAChange.changeIds = {"c1"};
    // Announcements and summaries take the common push part alone. Reminders, and a push without a
    // category, count as news about debts: they add pushDebts, and the keys of the records the
    // push names.
    struct Case {
        const char* what;
        DataEvent event;
        QStringList keys;
    } cases[] = {
        {"resumed", AppResumed{}, joined({appResumed()})},
        {"back online", BackOnline{}, joined({backOnline()})},
        {"sync, everything", sync, everything.texts()},
        {"sync, plan", onlyPlan, joined({syncPlan()})},
        {"sync, one change", onlyAChange, joined({syncDebts()}, {"change(c1)"})},
        {"sync, nothing", SyncArrived{}, {}},
        {"push friends", PushArrived{NotificationCategory::friends, {}, {}}, joined({pushArrived(), pushFriends()})},
        {"push plan", PushArrived{NotificationCategory::plan, {}, {}}, joined({pushArrived(), pushPlan()})},
        {"push account", PushArrived{NotificationCategory::account, {}, {}}, joined({pushArrived(), pushAccount()})},
        {"push announcements", PushArrived{NotificationCategory::announcements, {}, {}}, joined({pushArrived()})},
        {"push summaries", PushArrived{NotificationCategory::summaries, {}, {}}, joined({pushArrived()})},
        {"push reminders", PushArrived{NotificationCategory::reminders, "d9", "c9"},
         joined({pushArrived(), pushDebts()}, {"debt(d9)", "change(c9)"})},
        {"push without category", PushArrived{}, joined({pushArrived(), pushDebts()})},
        {"notifications read", NotificationsRead{}, joined({notificationsRead()})},
        {"preferences", PreferencesChanged{}, joined({preferencesChanged()})},
        {"plan", PlanChanged{}, joined({planChanged()})},
        {"friends", FriendsChanged{}, joined({friendsChanged()})},
        {"debt", DebtChanged{"d1", std::nullopt}, joined({debtChanged()}, {"debt(d1)"})},
        {"debt and change", DebtChanged{"d1", "c1"}, joined({debtChanged()}, {"debt(d1)", "change(c1)"})},
        {"debt without id", DebtChanged{}, joined({debtChanged()})},
    };
    // Only the translation into keys is tested here, without a refresher. The texts are ordered
    // lists, so a changed order fails just as a missing key does.
    for (const auto& c : cases) EXPECT_EQ(keysFor(c.event).texts(), c.keys) << c.what;
}

// Each kind of step over small rows of their own: the record's id, a fixed id, every member, a list that does
// not exist and its fallback, an action, a target nobody registered, and keys no row reloads.
TEST(DataRefresher, ReloadStepsOfEachKind) {
    using S = ReloadStep;
    // A row is a key, whether that key carries a record's id, and its steps. In a step the third
    // value is a fixed id and the fourth a target to invalidate when the list does not exist. So
    // without any lists "lists" is skipped, while "page" leads to "invalidate count".
    const std::vector<ReloadRow> rows = {
        {"record", true, {{S::invalidate, "detail"}, {S::refreshList, "entries"}}},
        {"fixed",
         false,
         {{S::invalidate, "all"}, {S::refreshList, "lists", "incoming"}, {S::refreshList, "page", nullptr, "count"}}},
        {"action", false, {{S::run, "act"}, {S::invalidate, "nobodyRegistered"}}},
    };
    // The same rows without the last step, so "nobodyRegistered" is named by a row but has no
    // target. That step must then do nothing, which leaves "run act" as the whole log.
    const std::vector<ReloadRow> registered = {rows[0], rows[1], {"action", false, {{S::run, "act"}}}};
    // Names come in the order of the steps, a fallback directly after its list: "page", then
    // "count".
    EXPECT_EQ(DataRefresher::reloadTargetNames(rows),
              QStringList({"detail", "entries", "all", "lists", "page", "count", "act", "nobodyRegistered"}));
    // The first two cases differ only in which entries list exists. "entries(8)" does not count
    // for the record 7, so only its detail is invalidated.
    struct Case {
        DataKey key;
        QStringList effects;
        QStringList existing = {};
    } cases[] = {
        {DataKey("record", "7"), {"invalidate detail(7)", "refresh entries(7)"}, {"entries(7)"}},
        {DataKey("record", "7"), {"invalidate detail(7)"}, {"entries(8)"}},
        {"fixed", {"invalidate all", "invalidate count"}},
        {"fixed", {"invalidate all", "refresh lists(incoming)", "refresh page"}, {"*"}},
        {"action", {"run act"}},
        {"record", {}},               // a record's key without its id
        {DataKey("fixed", "5"), {}},  // a fixed key with one
        {"nothingKnown", {}},
    };
    for (const auto& c : cases) {
        // A new container and refresher for each case: the key "record(7)" comes up twice in a
        // row, and in a shared refresher the second request would find it fresh and be skipped.
        fw::ProviderContainer container;
        Recorder recorder;
        recorder.existing = QSet<QString>(c.existing.begin(), c.existing.end());
        DataRefresher refresher(container, recorder.targets(registered), rows);
        refresher.revalidate({c.key});
        drainEvents();
        EXPECT_EQ(recorder.log, c.effects) << c.key.toString().toStdString();
    }
}

TEST(DataRefresher, OneReloadPerKeyPerTurn) {
    Fixture f;
    // Both calls fall into one turn, so their keys are gathered and "dashboard" is reloaded once
    // although it was asked for twice.
    f.refresher.revalidate({"dashboard"});
    f.refresher.revalidate({"dashboard", "plan"});
    EXPECT_TRUE(f.recorder.log.isEmpty());  // nothing until the microtask
    drainEvents();
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate dashboardProvider", "invalidate myPlanProvider"}));

    // A debt change announced twice in one turn reloads once; in a later turn again.
    f.recorder.log.clear();
    f.clock.advanceMs(10'000);
    f.refresher.on(DebtChanged{"d1", std::nullopt});
    // Taken without draining, since an event has done its reloads by the time on returns.
    const QStringList first = f.recorder.log;
    EXPECT_TRUE(first.contains("invalidate debtDetailProvider(d1)"));
    f.refresher.on(DebtChanged{"d1", std::nullopt});
    f.refresher.on(PlanChanged{});  // plan and dashboard were reloaded in this turn already
    EXPECT_EQ(f.recorder.log, first);
    drainEvents();
    f.recorder.log.clear();
    // The clock has not moved since the first reload. An event reloads its keys even when they are
    // fresh, and only the turn limits it.
    f.refresher.on(DebtChanged{"d1", std::nullopt});
    EXPECT_EQ(f.recorder.log, first);
}

TEST(DataRefresher, StalenessRule) {
    Fixture f;
    f.refresher.markFresh({"dashboard"});
    // Moves the clock, asks for "dashboard" and tells whether a reload followed. A reload also
    // renews the fetch time, so waits add up from the last call that gave true: 4.9 s and 0.1 s
    // make 5 s, and the next 2 s count from there.
    auto revalidated = [&](qint64 afterMs) {
        f.clock.advanceMs(afterMs);
        f.recorder.log.clear();
        f.refresher.revalidate({"dashboard"});
        drainEvents();
        return !f.recorder.log.isEmpty();
    };
    EXPECT_FALSE(revalidated(4'900));
    EXPECT_TRUE(revalidated(100));  // exactly 5 s after the mark
    EXPECT_FALSE(revalidated(2'000));

    // Fetched 2 s ago but before the last resume: stale.
    f.refresher.on(AppResumed{});
    drainEvents();
    EXPECT_TRUE(revalidated(0));   // same instant as the resume: not after it
    EXPECT_FALSE(revalidated(1));  // fetched after the resume now

    // forgetAccount makes every key stale.
    f.refresher.markFresh({"plan"});
    // "plan" was marked at this very instant, so only the forgetting can explain the reload that
    // follows.
    f.refresher.forgetAccount();
    f.recorder.log.clear();
    f.refresher.revalidate({"plan"});
    drainEvents();
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate myPlanProvider"}));
}

// A sign-out holds every fetch (screens revalidating, events) until the account changes.
TEST(DataRefresher, NothingIsFetchedWhileASignOutRuns) {
    Fixture f;
    // Each list exists, so an empty log cannot come from steps that were skipped for want of a
    // list.
    f.recorder.existing = {"*"};
    f.refresher.holdUntilAccountChanges();
    f.refresher.revalidate({"dashboard", "plan"});
    drainEvents();
    EXPECT_TRUE(f.reloadOf(AppResumed{}).isEmpty());
    EXPECT_TRUE(f.reloadOf(DebtChanged{"d1", std::nullopt}).isEmpty());

    // Forgetting the account also lifts the hold. Requests made during the hold are dropped and
    // not caught up on: "plan" was asked for above too, but only "dashboard", asked for again, is
    // reloaded.
    f.refresher.forgetAccount();  // the next account
    f.refresher.revalidate({"dashboard"});
    drainEvents();
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate dashboardProvider"}));
}

TEST(DataRefresher, ResumeReloadsBadgesThenScreensSkipFreshKeys) {
    Fixture f;
    f.recorder.existing = {"notificationsListProvider"};
    // The deleter does nothing because the fixture owns the refresher, and the shared_ptr only
    // meets the controller's parameter type. The controller is declared after the fixture, so it
    // is gone before the refresher is.
    RevalidateController screen(std::shared_ptr<DataRefresher>(&f.refresher, [](DataRefresher*) {}),
                                {"unreadCount", "dashboard"});
    screen.setCurrent(true);  // never fetched: only marked fresh
    drainEvents();
    EXPECT_TRUE(f.recorder.log.isEmpty());

    // The marks are only 1 second old at the resume, well within the 5 seconds, so it must be the
    // resume that makes "dashboard" stale.
    f.clock.advanceMs(1'000);
    f.refresher.on(AppResumed{});
    // Read before draining, so these are the reloads of the event itself. The screen reacts in the
    // turn's microtask and shows up in the second check.
    EXPECT_EQ(f.recorder.log,
              QStringList({"invalidate pendingActionsProvider", "invalidate incomingRequestCountProvider",
                           "invalidate unreadCountProvider", "run sessionRefreshUser"}));
    EXPECT_EQ(f.refresher.resumeCounter(), 1);
    f.recorder.log.clear();
    drainEvents();
    // The screen's "dashboard" was marked before the resume; "unreadCount" was just reloaded.
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate dashboardProvider"}));
}

TEST(DataRefresher, RevalidateFollowsCurrentFlag) {
    Fixture f;
    auto refresher = std::shared_ptr<DataRefresher>(&f.refresher, [](DataRefresher*) {});
    f.refresher.markFresh({"dashboard"});
    // Puts the mark on "dashboard" past the 5 seconds, so that the screen shown below has
    // something to reload.
    f.clock.advanceMs(6'000);

    RevalidateController hidden(refresher, {"plan"});
    hidden.setCurrent(false);  // a hidden tab: no poll, no reaction to resume
    EXPECT_FALSE(hidden.isPolling());

    RevalidateController shown(refresher, {"dashboard", "friendsList"});
    shown.setCurrent(true);  // fetched before: revalidated; never fetched: marked
    EXPECT_TRUE(shown.isPolling());
    drainEvents();
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate dashboardProvider"}));
    EXPECT_TRUE(f.refresher.wasFetched("friendsList"));

    f.recorder.log.clear();
    f.refresher.on(BackOnline{});
    drainEvents();
    // Only the hidden screen has the key "plan", so its provider in the log would mean that a
    // screen which is not current had reacted.
    EXPECT_FALSE(f.recorder.log.join(",").contains("myPlanProvider"));

    // Back to current within 5 s: nothing; after 60 s the poll reloads while resumed.
    shown.setCurrent(false);
    EXPECT_FALSE(shown.isPolling());
    f.recorder.log.clear();
    shown.setCurrent(true);
    drainEvents();
    EXPECT_TRUE(f.recorder.log.isEmpty());

    // Handed to the controller so that the test can report the app's states itself.
    auto lifecycle = std::make_shared<AppLifecycle>();
    RevalidateController polled(refresher, {"dashboard"}, lifecycle);
    polled.setCurrent(true);
    drainEvents();
    f.clock.advanceMs(60'000);
    lifecycle->report(LifecycleState::hidden);
    f.recorder.log.clear();
    // Calls the tick directly in place of the timer. "dashboard" is 60 seconds old and due, but
    // while the app is hidden the tick does nothing. The same call after resumed reloads it.
    polled.pollTick();
    drainEvents();
    EXPECT_TRUE(f.recorder.log.isEmpty());
    lifecycle->report(LifecycleState::resumed);
    polled.pollTick();
    drainEvents();
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate dashboardProvider"}));
}

TEST(SyncArrived, FromDataAndMerge) {
    EXPECT_TRUE(SyncArrived::isSync({{"type", "sync"}}));
    EXPECT_FALSE(SyncArrived::isSync({{"type", "debts"}}));

    // The star means all debts when it is the whole value, spaces aside.
    auto star = SyncArrived::fromData({{"debts", "  *  "}});
    EXPECT_TRUE(star.allDebts);
    EXPECT_TRUE(star.debtIds.isEmpty());

    // A star among ids is not the star alone: "12, 15,,*" gives 12 and 15. The empty piece and the
    // star are dropped, and allDebts stays false.
    auto ids = SyncArrived::fromData({{"debts", "12, 15,,*"},
                                      {"change_requests", " 4 "},
                                      {"friends", " "},
                                      {"plan", "1"},
                                      {"notifications", "true"}});
    EXPECT_EQ(ids.debtIds, QStringList({"12", "15"}));
    EXPECT_FALSE(ids.allDebts);
    EXPECT_EQ(ids.changeIds, QStringList({"4"}));
    EXPECT_FALSE(ids.friends);  // blank
    EXPECT_TRUE(ids.plan);
    EXPECT_TRUE(ids.notifications);
    EXPECT_FALSE(ids.me);

    // Ids are joined in the order first seen, so 15, which is on both sides, appears once. A flag
    // is set if either side has it, and "x" is enough for me because it is not blank.
    auto merged = ids.merge(SyncArrived::fromData({{"debts", "15,20"}, {"me", "x"}}));
    EXPECT_EQ(merged.debtIds, QStringList({"12", "15", "20"}));
    EXPECT_EQ(merged.changeIds, QStringList({"4"}));
    EXPECT_TRUE(merged.plan && merged.notifications && merged.me);
    EXPECT_FALSE(merged.friends || merged.allDebts);
}

namespace {
const auto fakeAccountProvider =
    fw::Provider<std::optional<qint64>>("fakeAccount", [](fw::Ref&) { return std::optional<qint64>(); });
int keptBuilds = 0;
// Has no targets: what is tested with it is only which providers it keeps alive.
const auto refresherForTest = fw::Provider<std::shared_ptr<DataRefresher>>("refresherForTest", [](fw::Ref& ref) {
    return std::make_shared<DataRefresher>(ref.container(), RefreshTargets());
});
// Asks the refresher to hold it during its own build. As a WhileWatched provider it goes away when
// nobody watches it, so its existence after a drain shows whether it is held.
const auto keptProvider = fw::Provider<int>(
    "keptProvider",
    [](fw::Ref& ref) {
        ref.read(refresherForTest)->keepForAccount(ref);
        return ++keptBuilds;
    },
    fw::Lifetime::WhileWatched);
}  // namespace

TEST(DataRefresher, KeepForAccountHoldsUntilForgotten) {
    fw::ProviderContainer c(
        {accountIdProvider.overrideWith([](fw::Ref& ref) { return ref.watch(fakeAccountProvider); })});
    auto refresher = c.read(refresherForTest);
    keptBuilds = 0;

    c.read(keptProvider);  // no account: nothing held, so it is dropped when unwatched
    drainEvents();
    EXPECT_EQ(refresher->keptCount(), 0);
    EXPECT_FALSE(c.exists(keptProvider));

    c.invalidate(fakeAccountProvider);
    // A second container with a fixed account, and so with a refresher of its own. What the first
    // one kept or dropped plays no part from here on.
    fw::ProviderContainer signedIn({accountIdProvider.overrideWithValue(std::optional<qint64>(5))});
    auto r2 = signedIn.read(refresherForTest);
    signedIn.read(keptProvider);
    drainEvents();
    EXPECT_TRUE(signedIn.exists(keptProvider));
    EXPECT_EQ(r2->keptCount(), 1);

    // Lets go of the held provider. Nobody watches it, so it disappears once the events have run.
    r2->forgetAccount();
    drainEvents();
    EXPECT_EQ(r2->keptCount(), 0);
    EXPECT_FALSE(signedIn.exists(keptProvider));
}

namespace {
int detailBuilds = 0;
// Has the name that the product's reload rows use, because targets are found by name: under
// another one the debt event would not reach this family.
const auto debtDetailForTest = fw::ProviderFamily<QString, int>(
    "debtDetailProvider", [](fw::Ref&, const QString&) { return ++detailBuilds; }, fw::Lifetime::WhileWatched);
}  // namespace

TEST(DataRefresher, AnEventNamingAnIdNobodyReadsMakesNoFamilyMember) {
    fw::ProviderContainer c;
    RefreshTargets targets;
    targets.addFamily(debtDetailForTest);
    DataRefresher refresher(c, std::move(targets));
    auto shown = c.listen(debtDetailForTest("d1"), [](const auto&, const auto&) {});
    // Reset after listening starts, so the count covers what the events cause and not the first
    // build.
    detailBuilds = 0;

    refresher.on(DebtChanged{"d-unknown", std::nullopt});
    refresher.on(DebtChanged{"d1", std::nullopt});
    drainEvents();
    // find only looks and creates nothing, so the check does not make the member whose absence it
    // tests.
    EXPECT_EQ(debtDetailForTest.find("d-unknown"), nullptr);
    EXPECT_EQ(detailBuilds, 1);  // the member on screen reloaded
}

TEST(DataRefresher, FetchTimesLastOnlyWhileTheyCanMakeAKeyFresh) {
    Fixture f;
    // 100 debt keys and one "dashboard", which is marked again in each round but has a single
    // time: 101.
    for (int i = 0; i < 100; ++i) f.refresher.markFresh({DataKey::debt(QString::number(i)), "dashboard"});
    EXPECT_EQ(f.refresher.fetchTimeCount(), 101);
    f.clock.advanceMs(5'000);
    f.refresher.markFresh({"plan"});
    // The earlier times are exactly 5 seconds old and already gone, so the limit is inclusive.
    // What is left is the mark just set on "plan".
    EXPECT_EQ(f.refresher.fetchTimeCount(), 1) << "times 5 s old make nothing fresh";

    // Before the last resume is stale too: the resume's own pass leaves only the times it just set.
    f.clock.advanceMs(1'000);
    f.refresher.on(AppResumed{});
    // "plan" was marked only 1 second ago but before the resume, so its time goes too.
    EXPECT_EQ(f.refresher.fetchTimeCount(), keysFor(AppResumed{}).size());

    // What the dropped times decided still holds: every one of those keys is stale.
    drainEvents();
    f.recorder.log.clear();
    f.refresher.revalidate({DataKey::debt("7"), "dashboard", "plan"});
    drainEvents();
    EXPECT_TRUE(f.recorder.log.contains("invalidate debtDetailProvider(7)"));
    EXPECT_TRUE(f.recorder.log.contains("invalidate dashboardProvider"));
    EXPECT_TRUE(f.recorder.log.contains("invalidate myPlanProvider"));
}

TEST(DataRefresher, ARecordKeyWithoutItsTimeCountsAsFetchedWhileItsDataIsShown) {
    Fixture f;
    auto refresher = std::shared_ptr<DataRefresher>(&f.refresher, [](DataRefresher*) {});
    f.refresher.markFresh({DataKey::debt("d1"), DataKey::debt("d2"), "friendsList"});
    f.clock.advanceMs(6'000);
    f.refresher.markFresh({"plan"});  // the three times go
    EXPECT_TRUE(f.refresher.wasFetched("friendsList")) << "a fixed key is remembered by its name";

    // d1's entries list is still open; nothing of d2 is.
    f.recorder.existing = {"debtEntriesProvider(d1)"};
    // With the times gone, a record key counts as fetched only if one of its targets still exists.
    // The open entries list answers for d1, which is therefore revalidated. Nothing of d2 exists,
    // so it is treated as never fetched and is not reloaded.
    RevalidateController screen(refresher, {DataKey::debt("d1"), DataKey::debt("d2")});
    screen.setCurrent(true);
    drainEvents();
    EXPECT_TRUE(f.recorder.log.contains("invalidate debtDetailProvider(d1)")) << "its old data is shown: revalidated";
    EXPECT_FALSE(f.recorder.log.join(",").contains("(d2)")) << "its providers load it by being watched";
}
