// The feed's rows follow the server's answer after a refresh that changed them (one read and gone from the
// unread list, a new one on top): each tile shows its own notification once, in the server's order, under the
// right day heading.
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/notifications/application/notifications_providers.h"
#include "app/features/notifications/presentation/notifications_screen.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/notification_routes.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/run_task.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;
using testing_support::runTask;

namespace {

// The demo feed as a server keeps it: reads and arrivals change what the next answer holds.
class LiveFeed : public NotificationsRepository {
public:
    // Parses the demo JSON in its own order, which then is the order of every answer.
    LiveFeed() {
        for (const auto& j : fake_api::NotificationRoutes::demoFeed())
            feed.append(AppNotification::fromJson(JsonReader(j)));
    }
    // Public so that the test can put an arrival at the front, which makes it the first row of the
    // next answer.
    QList<AppNotification> feed;
    // Worked out afresh on each call, so a row marked read is missing from the very next answer
    // and count.
    QList<AppNotification> unread() const {
        QList<AppNotification> out;
        for (const AppNotification& n : feed)
            if (n.isUnread()) out.append(n);
        return out;
    }
    // Puts every matching row in a single page, whatever page is asked for. A query without a
    // status filter falls back to an empty list, which does not contain "unread", and so gets the
    // whole feed.
    QCoro::Task<ApiResponse<QList<AppNotification>>> list(int, ListQuery query,
                                                          std::optional<fw::CancelToken>) override {
        ApiResponse<QList<AppNotification>> answer;
        answer.data = query.filter("status").value_or(QStringList()).contains("unread") ? unread() : feed;
        answer.pagination = Pagination{1, qint64(answer.data.size()), 1};
        co_return answer;
    }
    QCoro::Task<UnreadCount> unreadCount() override {
        UnreadCount c;
        c.total = unread().size();
        co_return c;
    }
    // Stamps the stored row and returns an empty notification, so the change is to be seen in the
    // next list or count, not in this result. An unknown id changes nothing.
    QCoro::Task<AppNotification> markRead(QString id) override {
        for (AppNotification& n : feed)
            if (n.id == id) n.readAt = AppClock::now();
        co_return AppNotification{};
    }
};

}  // namespace

TEST(NotificationsFeed, ARefreshThatChangedTheUnreadRowsShowsEachOnceInTheServersOrder) {
    QObject owner;
    QmlHarness harness(QSize(800, 600));
    FixtureContext context{"en", false, 800, &owner, &harness.engine()};
    // The test keeps its own pointer to the repository that the provider override hands out, so it
    // can change the server's side behind the app's back.
    auto repo = std::make_shared<LiveFeed>();
    auto* scope = new FixtureScope(
        context, {notificationsRepositoryProvider.overrideWithValue(std::shared_ptr<NotificationsRepository>(repo))});
    scope->signIn(fixtureUser());
    auto* model = inScope<NotificationsScreenModel>(scope, context);
    QQuickItem* root = harness.load(kivoraQml("Notifications/NotificationsScreen.qml"),
                                    {{"model", QVariant::fromValue<QObject*>(model)}});
    ASSERT_NE(root, nullptr) << harness.warnings().join("\n").toStdString();
    root->setSize(QSizeF(800, 600));
    auto& list = *scope->container().read(notificationsListProvider.notifier());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.state().status == PagedStatus::ready; }, 5000));
    model->toggleUnreadOnly();
    // Ready alone could still be the state of the unfiltered load, so the wait also asks for a
    // query with filters.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return list.state().status == PagedStatus::ready && list.state().query.hasFilters(); }, 5000));
    harness.settle();
    const QList<AppNotification> before = repo->unread();
    ASSERT_GT(before.size(), 4);

    // The first of the second day, then the top one, are opened (read on the server too); meanwhile a new one
    // arrives on top each time.
    int secondDay = 1;
    // Finds the first row whose Baghdad date differs from the top row's: with two rows on the
    // first day it stops at 2. The size check ends the search if all share one day, and the
    // assertion below then fails.
    while (secondDay < before.size() &&
           baghdadDate(before.at(secondDay).createdAt) == baghdadDate(before.at(0).createdAt))
        ++secondDay;
    ASSERT_LT(secondDay + 1, before.size());
    // Both numbers index the unread list as it is in that round. In the second round, 0 is
    // therefore the arrival put on top in the first.
    for (int opened : {secondDay, 0}) {
        SCOPED_TRACE(opened);
        runTask(scope->container().read(notificationActionsProvider)->markRead(repo->unread().at(opened).id));
        // Copied from a row that is still unread, so the arrival is unread too and belongs in the
        // filtered answer.
        AppNotification arrival = repo->unread().first();
        arrival.id += QStringLiteral("-new");
        arrival.title = QStringLiteral("Just arrived ") + QString::number(opened);
        // The present time makes it the newest row, in keeping with its place at the front.
        arrival.createdAt = AppClock::now();
        repo->feed.prepend(arrival);
        // The repository was changed directly, so the list learns of the arrival only by asking
        // again.
        runTask(list.refresh());
        harness.settle();
        harness.grab();
        harness.settle();

        // Every row as the view makes it, scrolled into view one after another (rows leaving the view are reused).
        const QList<QQuickItem*> lists = findVisibleItems(harness.window().contentItem(), "pagedListViewList");
        ASSERT_EQ(lists.size(), 1);
        QQuickItem* view = lists.first();
        QStringList shown, headers;
        const int count = view->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            // The view builds only the rows near its viewport, so each one is scrolled in and
            // settled before itemAtIndex, which gives null for a row not built.
            QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 1));
            harness.settle();
            QQuickItem* cell = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, cell), Q_ARG(int, i));
            ASSERT_NE(cell, nullptr) << i;
            const QList<QQuickItem*> tiles = findVisibleItems(cell, "notificationTile");
            ASSERT_EQ(tiles.size(), 1) << i;
            const auto row = tiles.first()->property("row").value<NotificationRowTexts>();
            shown << row.id;
            headers << row.dayHeader;
        }
        // After opening index 2 the list is left at its end, so the next round refreshes a view
        // that is scrolled down. Otherwise it goes back to the top.
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, opened == 2 ? count - 1 : 0), Q_ARG(int, 1));
        harness.settle();
        QStringList expected, expectedHeaders;
        const QList<AppNotification> server = repo->unread();
        for (qsizetype i = 0; i < server.size(); ++i) {
            expected << server.at(i).id;
            // Each row is given the one before it, and the first gets null, so the expected
            // headings follow from the server's order and not from what the view shows.
            expectedHeaders << notificationRowTexts(model->l10n(), server.at(i), i > 0 ? &server.at(i - 1) : nullptr,
                                                    AppClock::now(), [](const QString& s) { return s; })
                                   .dayHeader;
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(headers, expectedHeaders);
    }
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
