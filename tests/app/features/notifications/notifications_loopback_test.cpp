// The notification feed, its actions, the settings chain and the home banners over a real socket: the fake
// product API on loopback with Shilan's demo records, the REST client and the app's own providers.
#include "app/composition/app_composition.h"
#include "app/core/data/account_scope.h"
#include "app/core/network/network_providers.h"
#include "app/core/offline/snapshot_store_provider.h"
#include "app/core/registry/app_registry.h"
#include "app/core/registry/shell_sources.h"
#include "app/features/notifications/application/notification_links.h"
#include "app/features/notifications/application/notification_settings_controller.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/application/notifications_registration.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/loopback_client.h"
#include "tests/support/run_task.h"

#include <QSet>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using testing_support::runTask;
using Json = nlohmann::ordered_json;

namespace {

// Runs the app's notification providers against a fake product API over a loopback socket, so a
// test can check both what the app shows and what reached the server. SetUp starts the server and
// then builds a provider container whose REST client points at it. Tests keep providers alive with
// hold, run actions to their end with runTask and poll with wait for reloads that finish later.
// Expected counts mostly come from the server's own feed and request log, so they follow the demo
// data as actions change it.
struct Loopback : ::testing::Test {
    fake_api::FakeApiServer server;
    std::unique_ptr<fake_api::ProductApi> product;
    std::unique_ptr<fw::ProviderContainer> c;
    std::vector<fw::Subscription> held;

    // The server has to run before apiUrl is read for the client. A fatal failure here makes gtest
    // skip the test body, so tests can rely on a live server and container.
    void SetUp() override {
        ASSERT_TRUE(server.start());
        product = std::make_unique<fake_api::ProductApi>(server);
        product->acceptToken("t0k");
        auto registry = std::make_shared<AppRegistry>();
        registerNotifications(*registry);
        // Only the notification feature is registered, which is enough for the feed, settings and
        // banners. The null snapshot store leaves no saved data to start from, so what the tests
        // see came over the socket.
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            apiClientProvider.overrideWithValue(testing_support::loopbackClient(server.apiUrl())),
            accountIdProvider.overrideWithValue(fake_api::DemoWorld::kShilan),
            snapshotStoreProvider.overrideWithValue(nullptr),
            appRegistryProvider.overrideWithValue(std::shared_ptr<const AppRegistry>(registry))});
    }
    // Subscriptions go before the container they listen to, and the container before the server,
    // which is a member and outlives this method. The last drain runs events that the teardown
    // itself queued.
    void TearDown() override {
        held.clear();
        c.reset();
        testing_support::drainEvents();
    }
    // The callback is empty because only the subscription matters: it keeps the provider in use
    // until TearDown clears held.
    template <typename P>
    void hold(const P& p) {
        held.push_back(c->listen(p, [](const auto&, const auto&) {}));
    }
    fake_api::NotificationRoutes& routes() { return product->notifications(); }
    // Counted afresh from the server's feed at each call, an item with a null read_at adding 1.
    // The result drops after a successful mark, so a test that needs the old number must save it
    // first.
    int demoUnread() {
        int n = 0;
        for (const Json& item : routes().feedOf(fake_api::DemoWorld::kShilan)) n += item["read_at"].is_null();
        return n;
    }
    // Compares the whole raw path, not a prefix: a count for /api/v1/notifications takes in
    // neither /unread-count nor /ntf1/read.
    int requestsTo(const QByteArray& path) const {
        int n = 0;
        for (const auto& r : server.requests()) n += r.rawPath == path;
        return n;
    }
    bool listReady() { return c->read(notificationsListProvider).status == PagedStatus::ready; }
    // Keeps the event loop turning while it polls, which the socket replies need, and returns as
    // soon as the condition holds. The 15 seconds are only the limit for a failing test.
    bool wait(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 15000); }
};

}  // namespace

TEST_F(Loopback, TheFeedPagesUnderItsFiltersAndOnlyPageOneReloadsTheCount) {
    hold(notificationsListProvider);
    hold(unreadBadgeProvider);
    ASSERT_TRUE(wait([&] { return listReady(); }));
    ASSERT_TRUE(wait([&] { return c->read(unreadBadgeProvider) == demoUnread(); }));
    EXPECT_GT(demoUnread(), 10);
    const auto first = c->read(notificationsListProvider);
    // A full first page is 20 items, and hasMore says that the feed goes on after it.
    EXPECT_EQ(first.items.size(), 20);
    EXPECT_TRUE(first.hasMore);
    // Taken once the badge has settled, so the first load of the count is already included and
    // later requests stand out.
    const int counts = requestsTo("/api/v1/notifications/unread-count");

    // One loadMore must bring the whole feed, so this check holds while the demo feed fits in two
    // pages.
    runTask(c->read(notificationsListProvider.notifier())->loadMore());
    EXPECT_EQ(c->read(notificationsListProvider).items.size(), qsizetype(routes().feedOf(1).size()));
    // Lets queued work run before counting, so a count reload started by page 2 would have a
    // chance to show in the log.
    testing_support::drainEvents();
    EXPECT_EQ(requestsTo("/api/v1/notifications/unread-count"), counts) << "page 2 leaves the count alone";

    auto list = c->read(notificationsListProvider.notifier());
    runTask(list->setQuery(list->state().query.withFilter("status", {"unread"})));
    // The reload is not part of the awaited setQuery task, hence the wait instead of a direct
    // check.
    ASSERT_TRUE(wait([&] { return requestsTo("/api/v1/notifications/unread-count") > counts; }))
        << "page 1 of a new query reloads the count";
    EXPECT_EQ(QUrlQuery(QString::fromLatin1(routes().listQueries.last())).queryItemValue("status"), "unread");
    for (const auto& n : c->read(notificationsListProvider).items) EXPECT_TRUE(n->isUnread());
    // setQuery loads page 1 only, so the unread items must fit on it; together with the check for
    // more than 10 above, that bounds the demo data.
    EXPECT_EQ(c->read(notificationsListProvider).items.size(), demoUnread());
}

TEST_F(Loopback, ReadingOneMarksItInTheListTellsTheServerAndLowersTheBell) {
    hold(notificationsListProvider);
    hold(unreadBadgeProvider);
    ASSERT_TRUE(wait([&] { return listReady(); }));
    // Saved before marking, because demoUnread would itself fall by one afterwards and the
    // comparison with before - 1 would be lost.
    const int before = demoUnread();
    ASSERT_TRUE(wait([&] { return c->read(unreadBadgeProvider) == before; }));
    const QString id = c->read(notificationsListProvider).items.first()->id;
    ASSERT_TRUE(c->read(notificationsListProvider).items.first()->isUnread());

    // runTask returns when the whole action is done, so the list, the cache and the request log
    // can be checked without waiting. Only the badge needs a wait.
    runTask(c->read(notificationActionsProvider)->markRead(id));
    EXPECT_FALSE(c->read(notificationsListProvider).items.first()->isUnread()) << "read at once";
    EXPECT_FALSE(c->read(entityStoreProvider)->notifications[id]->isUnread()) << "the read copy is in the cache";
    EXPECT_EQ(requestsTo(QByteArray("/api/v1/notifications/") + id.toLatin1() + "/read"), 1);
    ASSERT_TRUE(wait([&] { return c->read(unreadBadgeProvider) == before - 1; }));

    // Again, for one already read: nothing changes in the list, the server is still asked.
    runTask(c->read(notificationActionsProvider)->markRead(id));
    EXPECT_EQ(requestsTo(QByteArray("/api/v1/notifications/") + id.toLatin1() + "/read"), 2);
}

TEST_F(Loopback, APageAskedAfterANewArrivalListsEachNotificationOnce) {
    hold(notificationsListProvider);
    ASSERT_TRUE(wait([&] { return listReady(); }));
    auto list = c->read(notificationsListProvider.notifier());
    // The demo's new notification comes 30 s after the first unread list; page 1 of everything is asked before.
    const ListQuery all = list->state().query;
    // Asking for the unread list starts the fake server's countdown to the new notification. Going
    // back to the full query then loads page 1 while the feed is still without it.
    runTask(list->setQuery(all.withFilter("status", {"unread"})));
    runTask(list->setQuery(all));
    ASSERT_TRUE(list->state().hasMore);
    // One second past the delay: with 30 s, the clock moves 31 s ahead, so the arrival is due when
    // page 2 is asked for. It goes to the front and pushes the older items down by one, so a page
    // 2 cut purely by position would begin with the item that ended page 1.
    const fw::Instant later = AppClock::now() + fake_api::NotificationRoutes::kArrivalAfter + std::chrono::seconds(1);
    AppClock::set([later] { return later; });
    runTask(list->loadMore());
    // The clock is shared by the whole process, so the fixed time must not stay for later steps or
    // tests. The arrival remains in the feed, as the check on its front item shows.
    AppClock::reset();
    while (list->state().hasMore) runTask(list->loadMore());
    ASSERT_EQ(routes().feedOf(fake_api::DemoWorld::kShilan).front()["id"],
              fake_api::NotificationRoutes::kArrivalId.toStdString())
        << "it arrived with page 2";
    // Every page read: each notification once, the new one only when page 1 is read again.
    QStringList ids;
    for (const auto& n : list->state().items) ids << n->id;
    // A set drops repeats, so equal sizes mean that no id was listed twice; the joined ids are
    // printed if one was.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << ids.join(", ").toStdString();
    EXPECT_EQ(ids.size(), qsizetype(routes().feedOf(fake_api::DemoWorld::kShilan).size()) - 1)
        << "all but the new one, until page 1 again";
}

TEST_F(Loopback, MarkingReadWithoutAListMakesNone) {
    hold(unreadBadgeProvider);
    ASSERT_TRUE(wait([&] { return c->read(unreadBadgeProvider) == demoUnread(); }));
    routes().feedOf(1);
    runTask(c->read(notificationActionsProvider)->markRead("ntf1"));
    // Asked with exists, because reading the provider would create the very list whose absence is
    // being checked.
    EXPECT_FALSE(c->exists(notificationsListProvider));
    EXPECT_EQ(requestsTo("/api/v1/notifications/ntf1/read"), 1);
    // No list request either: marking works from the id alone and does not load the feed to find
    // the item.
    EXPECT_EQ(requestsTo("/api/v1/notifications"), 0);
    runTask(c->read(notificationActionsProvider)->markAllRead());
    EXPECT_FALSE(c->exists(notificationsListProvider));
    ASSERT_TRUE(wait([&] { return c->read(unreadBadgeProvider) == 0; }));
}

TEST_F(Loopback, MarkAllClearsTheBellOrUndoesOnlyItsOwnStep) {
    hold(notificationsListProvider);
    hold(unreadBadgeProvider);
    ASSERT_TRUE(wait([&] { return listReady(); }));
    ASSERT_TRUE(wait([&] { return c->read(unreadBadgeProvider) > 10; }));
    // The items are pointers, so the comparison after the refusal goes through them and checks
    // contents, whichever objects the undo put back.
    const auto before = c->read(notificationsListProvider).items;

    // With this set the server refuses read-all. The action must restore the list and still pass
    // the error on, so the caller can report it.
    routes().refuseReadAll = true;
    EXPECT_THROW(runTask(c->read(notificationActionsProvider)->markAllRead()), ApiException);
    const auto after = c->read(notificationsListProvider).items;
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < after.size(); ++i) EXPECT_EQ(*after[i], *before[i]) << "exactly as before";
    EXPECT_GT(c->read(unreadBadgeProvider), 10);

    routes().refuseReadAll = false;
    runTask(c->read(notificationActionsProvider)->markAllRead());
    for (const auto& n : c->read(notificationsListProvider).items) EXPECT_FALSE(n->isUnread());
    ASSERT_TRUE(wait([&] { return c->read(unreadBadgeProvider) == 0; })) << "the bell clears";
}

TEST_F(Loopback, TheBadgeKeepsItsLastTotalThroughAFailedReload) {
    hold(unreadBadgeProvider);
    ASSERT_TRUE(wait([&] { return c->read(unreadBadgeProvider) == demoUnread(); }));
    const int shown = c->read(unreadBadgeProvider);
    // Without its token the next request fails, and invalidating the count forces that request.
    // The badge reads from this count, so it meets the error too.
    product->revokeToken("t0k");
    c->invalidate(unreadCountProvider);
    ASSERT_TRUE(wait([&] {
        const auto v = c->read(unreadCountProvider);
        // Both conditions are needed: the check below must see the finished failure, not a reload
        // still under way.
        return !v.isLoading() && v.hasError();
    }));
    EXPECT_EQ(c->read(unreadBadgeProvider), shown);
}

TEST_F(Loopback, QuickSettingsChangesArriveOneByOneAndARefusalSpringsBackOnlyItsKey) {
    hold(notificationSettingsControllerProvider);
    ASSERT_TRUE(wait([&] { return c->read(notificationSettingsControllerProvider).hasValue(); }));
    auto controller = c->read(notificationSettingsControllerProvider.notifier());
    const NotificationSettings loaded = c->read(notificationSettingsControllerProvider).value();
    EXPECT_TRUE(loaded.shopDailySummary) << "the demo's shop settings";

    // Refuses only a change to this key, so the three others sent around it succeed.
    routes().refuseSettingsKey = QStringLiteral("monthly_summary");
    // All four setters are called before any is awaited. Each task runs up to its first suspension
    // at once, which is why the shown settings already hold every change before the server has
    // answered.
    auto a = controller->setQuietHoursEnabled(false);
    auto b = controller->setQuietStart("23:30");
    auto r = controller->setMonthlySummary(false);
    auto d = controller->setPush(NotificationCategory::debts, false);
    const NotificationSettings shown = c->read(notificationSettingsControllerProvider).value();
    EXPECT_FALSE(shown.quietHours.enabled) << "shown at once";
    EXPECT_EQ(shown.quietHours.start, "23:30");
    EXPECT_FALSE(shown.monthlySummary);
    EXPECT_FALSE(shown.pushEnabled(NotificationCategory::debts));

    runTask(std::move(a));
    runTask(std::move(b));
    // The refusal reaches only the caller of that setter; the fourth task, awaited after it, still
    // ends normally.
    EXPECT_THROW(runTask(std::move(r)), ApiException);
    runTask(std::move(d));
    // Each patch carries just its own key, quiet_hours with a single inner field, in the order of
    // the calls. The refused patch is listed as well, since the server records what it received.
    EXPECT_EQ(routes().settingsPatches,
              (QList<Json>{Json{{"quiet_hours", {{"enabled", false}}}}, Json{{"quiet_hours", {{"start", "23:30"}}}},
                           Json{{"monthly_summary", false}}, Json{{"push", {{"debts", false}}}}}));
    const NotificationSettings now = c->read(notificationSettingsControllerProvider).value();
    // The undo must touch one key only. Putting back all settings as they were before the third
    // change would also turn the debts push on again, though that fourth change was accepted.
    EXPECT_TRUE(now.monthlySummary) << "the refused key is back";
    EXPECT_FALSE(now.pushEnabled(NotificationCategory::debts)) << "later changes stay";
    EXPECT_EQ(now.quietHours.start, "23:30");
    // Hides the fixture's server for the rest of this test. These are the settings the fake API
    // holds, to compare with what the app shows.
    const Json server = routes().settingsOf(fake_api::DemoWorld::kShilan);
    EXPECT_EQ(server["quiet_hours"]["start"], "23:30");
    EXPECT_EQ(server["monthly_summary"], true);
}

TEST_F(Loopback, DismissingABannerRevealsTheNextAndARefusalBringsItBack) {
    hold(visibleHomeBannerProvider);
    ASSERT_TRUE(wait([&] { return c->read(visibleHomeBannerProvider).has_value(); }));
    EXPECT_EQ(c->read(visibleHomeBannerProvider)->id, 41);

    routes().refuseDismiss = 41;
    // Left unawaited on purpose, so the next check sees banner 41 hidden while its request is
    // still open.
    auto refused = c->read(homeBannerActionsProvider)->dismiss(41);
    EXPECT_EQ(c->read(visibleHomeBannerProvider)->id, 42) << "hidden at once";
    // Ends without throwing: a refused dismissal shows only in the banner coming back, unlike the
    // settings, whose setters pass the error on.
    runTask(std::move(refused));
    EXPECT_EQ(c->read(visibleHomeBannerProvider)->id, 41) << "back after the refusal";

    routes().refuseDismiss.reset();
    runTask(c->read(homeBannerActionsProvider)->dismiss(41));
    // Three requests: the first load, the reload after the refused dismissal and the one after the
    // accepted dismissal.
    ASSERT_TRUE(wait([&] { return requestsTo("/api/v1/home-banners") >= 3; })) << "reloaded after each dismissal";
    ASSERT_TRUE(
        wait([&] { return c->read(visibleHomeBannerProvider) && c->read(visibleHomeBannerProvider)->id == 42; }));
    EXPECT_FALSE(c->read(visibleHomeBannerProvider)->dismissible);
}

TEST_F(Loopback, ANotificationOpensIntoItsDebtOrSaysItIsGone) {
    // The debts and the records that the routes point to must be in the fake world before a link
    // is resolved.
    product->serveDemoDebts();
    fake_api::NotificationRoutes::seedRouteTargets(product->world());
    // Replaces the fixture's container, since resolving a debt needs the link targets of the whole
    // app, not just those of notifications. Nothing is held yet, so no subscription refers to the
    // old one.
    c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
        apiClientProvider.overrideWithValue(testing_support::loopbackClient(server.apiUrl())),
        accountIdProvider.overrideWithValue(fake_api::DemoWorld::kShilan),
        snapshotStoreProvider.overrideWithValue(nullptr), appRegistryProvider.overrideWithValue(composeAppRegistry())});
    const LinkTargetReads reads = c->read(appRegistryProvider)->linkTargets();
    // Collects the subscriptions opened while links are resolved. It must be emptied before the
    // container goes.
    LinkTargetReads::Held subscriptions;
    const auto open = [&](const QString& route) {
        return runTask(resolveNotificationTarget(heldReader(reads, *c, subscriptions), parseNotificationRoute(route)));
    };

    const QString entry =
        "debt/" + fake_api::NotificationRoutes::kRouteDebt + "/entry/" + fake_api::NotificationRoutes::kRouteEntry;
    const LinkResolution debt = open(entry);
    ASSERT_TRUE(std::holds_alternative<OpenLocation>(debt));
    const auto& place = std::get<OpenLocation>(debt);
    // The entry moves from the route's path into the query: debt/D/entry/E becomes
    // /debts/D?entry=E.
    EXPECT_EQ(place.location, "/debts/" + fake_api::NotificationRoutes::kRouteDebt +
                                  "?entry=" + fake_api::NotificationRoutes::kRouteEntry);
    ASSERT_TRUE(place.extra.has_value());
    // any_cast throws unless the stored type is exactly Debt, so this checks the type as well as
    // the record.
    EXPECT_EQ(std::any_cast<Debt>(place.extra).title, "Rent share");
    EXPECT_FALSE(subscriptions.empty()) << "the debt stays loaded while the link's screen holds it";

    EXPECT_EQ(open("debt/" + fake_api::NotificationRoutes::kGoneDebt), LinkResolution(TargetGone{}));
    // A route that does not parse falls back to the notifications list with no extra data.
    // TargetGone is kept for a well-formed route whose record is missing.
    EXPECT_EQ(open("debt/Ab-12/../x"), LinkResolution(OpenLocation{"/notifications", {}, false}));
    const LinkResolution change = open("change-request/" + fake_api::NotificationRoutes::kRouteChange);
    EXPECT_TRUE(std::get<OpenLocation>(change).extra.has_value());
    subscriptions.clear();
}
