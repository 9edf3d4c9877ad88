#include "app/core/data/account_scope.h"
#include "app/core/data/data_refresher.h"
#include "app/core/data/revalidate.h"
#include "framework/platform/app_clock.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

using testing_support::drainEvents;

namespace {

// Every target of the reload table, recording what the refresher did to it.
struct Recorder {
    QStringList log;
    QSet<QString> existing;  // lists (and providers) that exist; "name" or "name(id)"

    RefreshTargets targets() {
        RefreshTargets t;
        const QStringList invalidated = {
            "debtDetailProvider", "installmentsProvider", "confirmedPaymentsProvider", "changeRequestDetailProvider",
            "dashboardProvider", "dashboardAnalyticsProvider", "pendingActionsProvider", "receiptProvider",
            "friendSummaryProvider", "friendDebtsProvider", "incomingRequestCountProvider", "userProfileProvider",
            "myPlanProvider", "unreadCountProvider", "mySessionsProvider", "reportDataProvider",
            "homeBannersProvider", "customerProvider", "aboutInfoProvider"};
        for (const QString& name : invalidated)
            t.add(name, {.invalidate = [this, name](fw::ProviderContainer&, const std::optional<QString>& id) {
                             log.append("invalidate " + name + (id ? "(" + *id + ")" : QString()));
                         }});
        const QStringList lists = {"debtEntriesProvider", "debtPhotosProvider", "activityProvider", "debtsListProvider",
                                   "allActivityProvider", "changeRequestsProvider", "friendsListProvider",
                                   "incomingRequestsProvider", "outgoingRequestsProvider", "blockedUsersProvider",
                                   "wizardFriendsProvider", "notificationsListProvider", "customersListProvider"};
        for (const QString& name : lists) {
            auto full = [name](const std::optional<QString>& id) { return name + (id ? "(" + *id + ")" : QString()); };
            t.addList(
                name, [this, full](fw::ProviderContainer&, const std::optional<QString>& id) {
                    return existing.contains(full(id)) || existing.contains("*");
                },
                [this, full](fw::ProviderContainer&, const std::optional<QString>& id) { log.append("refresh " + full(id)); });
        }
        t.addAction("sessionRefreshUser", [this](fw::ProviderContainer&) { log.append("refreshUser"); });
        return t;
    }
};

struct ClockControl {
    qint64 now = 1'700'000'000'000'000;
    ClockControl() {
        AppClock::set([this] { return fw::Instant::fromMicros(now); });
    }
    ~ClockControl() { AppClock::reset(); }
    void advanceMs(qint64 ms) { now += ms * 1000; }
};

struct Fixture {
    fw::ProviderContainer container;
    Recorder recorder;
    DataRefresher refresher{container, recorder.targets()};
    ClockControl clock;

    QStringList reloadOf(const DataEvent& event) {
        drainEvents();  // end the previous turn
        recorder.log.clear();
        refresher.on(event);
        return recorder.log;
    }
};

QStringList debtWide() {
    return {"dashboard", "analytics", "debtsList", "pendingActions", "allActivity", "changeRequestLists", "receipts",
            "friendSummaries", "friendDebts", "friendsList", "wizardFriends", "plan", "reports", "customers"};
}
QStringList friendWide() {
    return {"friendsList", "friendRequests", "requestBadge", "blockedUsers", "userProfiles", "wizardFriends", "plan",
            "pendingActions", "dashboard", "analytics", "friendSummaries", "friendDebts", "debtsList", "openDebts",
            "reports", "customers"};
}

}  // namespace

TEST(DataRefresher, KeysForEveryEvent) {
    const QStringList badgesAndMe = {"pendingActions", "requestBadge", "unreadCount", "me"};
    SyncArrived sync;
    sync.debtIds = {"d1", "d2"};
    sync.changeIds = {"c1"};
    sync.allDebts = true;
    sync.friends = true;
    sync.plan = true;
    sync.notifications = true;
    sync.me = true;
    QStringList syncKeys = debtWide();
    syncKeys << "openDebts" << "debt(d1)" << "debt(d2)" << "change(c1)" << "friendRequests" << "requestBadge"
             << "blockedUsers" << "userProfiles" << "notificationsList" << "unreadCount" << "me" << "homeBanners";
    SyncArrived onlyPlan;
    onlyPlan.plan = true;
    const QStringList notif = {"notificationsList", "unreadCount"};
    struct Case {
        const char* what;
        DataEvent event;
        QStringList keys;
    } cases[] = {
        {"resumed", AppResumed{}, badgesAndMe},
        {"back online", BackOnline{}, badgesAndMe},
        {"sync, everything", sync, syncKeys},
        {"sync, plan", onlyPlan, {"plan", "dashboard"}},
        {"sync, nothing", SyncArrived{}, {}},
        {"push friends", PushArrived{NotificationCategory::friends, {}, {}}, notif + friendWide()},
        {"push plan", PushArrived{NotificationCategory::plan, {}, {}}, notif + QStringList{"plan", "dashboard"}},
        {"push account", PushArrived{NotificationCategory::account, {}, {}}, notif + QStringList{"me"}},
        {"push announcements", PushArrived{NotificationCategory::announcements, {}, {}}, notif},
        {"push summaries", PushArrived{NotificationCategory::summaries, {}, {}}, notif},
        {"push reminders", PushArrived{NotificationCategory::reminders, "d9", "c9"},
         notif + debtWide() + QStringList{"debt(d9)", "change(c9)"}},
        {"push without category", PushArrived{}, notif + debtWide()},
        {"notifications read", NotificationsRead{}, {"unreadCount"}},
        {"preferences", PreferencesChanged{},
         {"dashboard", "analytics", "homeBanners", "debtsList", "allActivity", "notificationsList", "openDebts",
          "changeRequestLists", "receipts", "friendSummaries", "friendDebts", "friendsList", "userProfiles", "plan",
          "reports", "customers"}},
        {"plan", PlanChanged{}, {"plan", "dashboard"}},
        {"friends", FriendsChanged{}, friendWide()},
        {"debt", DebtChanged{"d1", std::nullopt}, debtWide() + QStringList{"debt(d1)"}},
        {"debt and change", DebtChanged{"d1", "c1"}, debtWide() + QStringList{"debt(d1)", "change(c1)"}},
        {"debt without id", DebtChanged{}, debtWide()},
    };
    for (const auto& c : cases) EXPECT_EQ(keysFor(c.event).texts(), c.keys) << c.what;
}

TEST(DataRefresher, ReloadEffectOfEveryKey) {
    struct Case {
        DataKey key;
        QStringList effects;
        QStringList existing = {};
    } cases[] = {
        {DataKey::debt("7"),
         {"invalidate debtDetailProvider(7)", "invalidate installmentsProvider(7)",
          "invalidate confirmedPaymentsProvider(7)", "refresh debtEntriesProvider(7)", "refresh activityProvider(7)"},
         {"debtEntriesProvider(7)", "activityProvider(7)"}},
        {DataKey::change("3"), {"invalidate changeRequestDetailProvider(3)"}},
        {"dashboard", {"invalidate dashboardProvider"}},
        {"analytics", {"invalidate dashboardAnalyticsProvider"}},
        {"debtsList", {}},
        {"debtsList", {"refresh debtsListProvider"}, {"debtsListProvider"}},
        {"pendingActions", {"invalidate pendingActionsProvider"}},
        {"allActivity", {"refresh allActivityProvider"}, {"allActivityProvider"}},
        {"changeRequestLists", {"refresh changeRequestsProvider(incoming)", "refresh changeRequestsProvider(outgoing)"},
         {"*"}},
        {"receipts", {"invalidate receiptProvider"}},
        {"friendSummaries", {"invalidate friendSummaryProvider"}},
        {"friendDebts", {"invalidate friendDebtsProvider"}},
        {"openDebts",
         {"invalidate debtDetailProvider", "invalidate installmentsProvider", "invalidate confirmedPaymentsProvider"}},
        {"friendsList", {"refresh friendsListProvider"}, {"friendsListProvider"}},
        {"friendRequests", {"refresh incomingRequestsProvider", "refresh outgoingRequestsProvider"}, {"*"}},
        {"requestBadge", {"invalidate incomingRequestCountProvider"}},
        {"blockedUsers", {"refresh blockedUsersProvider"}, {"blockedUsersProvider"}},
        {"userProfiles", {"invalidate userProfileProvider"}},
        {"wizardFriends", {"refresh wizardFriendsProvider"}, {"wizardFriendsProvider"}},
        {"plan", {"invalidate myPlanProvider"}},
        {"notificationsList", {"refresh notificationsListProvider"}, {"notificationsListProvider"}},
        {"notificationsList", {"invalidate unreadCountProvider"}},
        {"unreadCount", {"invalidate unreadCountProvider"}},
        {"me", {"refreshUser"}},
        {"sessions", {"invalidate mySessionsProvider"}},
        {"reports", {"invalidate reportDataProvider"}},
        {"homeBanners", {"invalidate homeBannersProvider"}},
        {"customers", {"invalidate customerProvider"}},
        {"customers", {"refresh customersListProvider", "invalidate customerProvider"}, {"customersListProvider"}},
        {"about", {"invalidate aboutInfoProvider"}},
        {"nothingKnown", {}},
        {DataKey("dashboard", "5"), {}},  // only debt and change carry ids
    };
    for (const auto& c : cases) {
        Fixture f;
        f.recorder.existing = QSet<QString>(c.existing.begin(), c.existing.end());
        f.refresher.revalidate({c.key});
        drainEvents();
        EXPECT_EQ(f.recorder.log, c.effects) << c.key.toString().toStdString();
    }
}

TEST(DataRefresher, OneReloadPerKeyPerTurn) {
    Fixture f;
    f.refresher.revalidate({"dashboard"});
    f.refresher.revalidate({"dashboard", "plan"});
    EXPECT_TRUE(f.recorder.log.isEmpty());  // nothing until the microtask
    drainEvents();
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate dashboardProvider", "invalidate myPlanProvider"}));

    // A debt change announced twice in one turn reloads once; in a later turn again.
    f.recorder.log.clear();
    f.clock.advanceMs(10'000);
    f.refresher.on(DebtChanged{"d1", std::nullopt});
    const QStringList first = f.recorder.log;
    EXPECT_TRUE(first.contains("invalidate debtDetailProvider(d1)"));
    f.refresher.on(DebtChanged{"d1", std::nullopt});
    f.refresher.on(PlanChanged{});  // plan and dashboard were reloaded in this turn already
    EXPECT_EQ(f.recorder.log, first);
    drainEvents();
    f.recorder.log.clear();
    f.refresher.on(DebtChanged{"d1", std::nullopt});
    EXPECT_EQ(f.recorder.log, first);
}

TEST(DataRefresher, StalenessRule) {
    Fixture f;
    f.refresher.markFresh({"dashboard"});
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
    EXPECT_TRUE(revalidated(0));  // same instant as the resume: not after it
    EXPECT_FALSE(revalidated(1));  // fetched after the resume now

    // forgetAccount makes every key stale.
    f.refresher.markFresh({"plan"});
    f.refresher.forgetAccount();
    f.recorder.log.clear();
    f.refresher.revalidate({"plan"});
    drainEvents();
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate myPlanProvider"}));
}

TEST(DataRefresher, ResumeReloadsBadgesThenScreensSkipFreshKeys) {
    Fixture f;
    f.recorder.existing = {"notificationsListProvider"};
    RevalidateController screen(std::shared_ptr<DataRefresher>(&f.refresher, [](DataRefresher*) {}),
                                {"unreadCount", "dashboard"});
    screen.setCurrent(true);  // never fetched: only marked fresh
    drainEvents();
    EXPECT_TRUE(f.recorder.log.isEmpty());

    f.clock.advanceMs(1'000);
    f.refresher.on(AppResumed{});
    EXPECT_EQ(f.recorder.log, QStringList({"invalidate pendingActionsProvider", "invalidate incomingRequestCountProvider",
                                           "invalidate unreadCountProvider", "refreshUser"}));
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
    EXPECT_FALSE(f.recorder.log.join(",").contains("myPlanProvider"));

    // Back to current within 5 s: nothing; after 60 s the poll reloads while resumed.
    shown.setCurrent(false);
    EXPECT_FALSE(shown.isPolling());
    f.recorder.log.clear();
    shown.setCurrent(true);
    drainEvents();
    EXPECT_TRUE(f.recorder.log.isEmpty());

    auto lifecycle = std::make_shared<AppLifecycle>();
    RevalidateController polled(refresher, {"dashboard"}, lifecycle);
    polled.setCurrent(true);
    drainEvents();
    f.clock.advanceMs(60'000);
    lifecycle->report(LifecycleState::hidden);
    f.recorder.log.clear();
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

    auto star = SyncArrived::fromData({{"debts", "  *  "}});
    EXPECT_TRUE(star.allDebts);
    EXPECT_TRUE(star.debtIds.isEmpty());

    auto ids = SyncArrived::fromData({{"debts", "12, 15,,*"}, {"change_requests", " 4 "}, {"friends", " "},
                                      {"plan", "1"}, {"notifications", "true"}});
    EXPECT_EQ(ids.debtIds, QStringList({"12", "15"}));
    EXPECT_FALSE(ids.allDebts);
    EXPECT_EQ(ids.changeIds, QStringList({"4"}));
    EXPECT_FALSE(ids.friends);  // blank
    EXPECT_TRUE(ids.plan);
    EXPECT_TRUE(ids.notifications);
    EXPECT_FALSE(ids.me);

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
const auto refresherForTest = fw::Provider<std::shared_ptr<DataRefresher>>(
    "refresherForTest", [](fw::Ref& ref) { return std::make_shared<DataRefresher>(ref.container(), RefreshTargets()); });
const auto keptProvider = fw::Provider<int>(
    "keptProvider",
    [](fw::Ref& ref) {
        ref.read(refresherForTest)->keepForAccount(ref);
        return ++keptBuilds;
    },
    fw::Lifetime::WhileWatched);
}  // namespace

TEST(DataRefresher, KeepForAccountHoldsUntilForgotten) {
    fw::ProviderContainer c({accountIdProvider.overrideWith([](fw::Ref& ref) { return ref.watch(fakeAccountProvider); })});
    auto refresher = c.read(refresherForTest);
    keptBuilds = 0;

    c.read(keptProvider);  // no account: nothing held, so it is dropped when unwatched
    drainEvents();
    EXPECT_EQ(refresher->keptCount(), 0);
    EXPECT_FALSE(c.exists(keptProvider));

    c.invalidate(fakeAccountProvider);
    fw::ProviderContainer signedIn(
        {accountIdProvider.overrideWithValue(std::optional<qint64>(5))});
    auto r2 = signedIn.read(refresherForTest);
    signedIn.read(keptProvider);
    drainEvents();
    EXPECT_TRUE(signedIn.exists(keptProvider));
    EXPECT_EQ(r2->keptCount(), 1);

    r2->forgetAccount();
    drainEvents();
    EXPECT_EQ(r2->keptCount(), 0);
    EXPECT_FALSE(signedIn.exists(keptProvider));
}

namespace {
int detailBuilds = 0;
const auto debtDetailForTest = fw::ProviderFamily<QString, int>(
    "debtDetailProvider", [](fw::Ref&, const QString&) { return ++detailBuilds; }, fw::Lifetime::WhileWatched);
}  // namespace

TEST(DataRefresher, AnEventNamingAnIdNobodyReadsMakesNoFamilyMember) {
    fw::ProviderContainer c;
    RefreshTargets targets;
    targets.addFamily(debtDetailForTest);
    DataRefresher refresher(c, std::move(targets));
    auto shown = c.listen(debtDetailForTest("d1"), [](const auto&, const auto&) {});
    detailBuilds = 0;

    refresher.on(DebtChanged{"d-unknown", std::nullopt});
    refresher.on(DebtChanged{"d1", std::nullopt});
    drainEvents();
    EXPECT_EQ(debtDetailForTest.find("d-unknown"), nullptr);
    EXPECT_EQ(detailBuilds, 1);  // the member on screen reloaded
}

TEST(DataRefresher, FetchTimesLastOnlyWhileTheyCanMakeAKeyFresh) {
    Fixture f;
    for (int i = 0; i < 100; ++i) f.refresher.markFresh({DataKey::debt(QString::number(i)), "dashboard"});
    EXPECT_EQ(f.refresher.fetchTimeCount(), 101);
    f.clock.advanceMs(5'000);
    f.refresher.markFresh({"plan"});
    EXPECT_EQ(f.refresher.fetchTimeCount(), 1) << "times 5 s old make nothing fresh";

    // Before the last resume is stale too: the resume's own pass leaves only the times it just set.
    f.clock.advanceMs(1'000);
    f.refresher.on(AppResumed{});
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
    RevalidateController screen(refresher, {DataKey::debt("d1"), DataKey::debt("d2")});
    screen.setCurrent(true);
    drainEvents();
    EXPECT_TRUE(f.recorder.log.contains("invalidate debtDetailProvider(d1)")) << "its old data is shown: revalidated";
    EXPECT_FALSE(f.recorder.log.join(",").contains("(d2)")) << "its providers load it by being watched";
}
