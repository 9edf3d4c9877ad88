// "Unread only" in the real app against the fake API over its socket: open one notification, come back, and the
// feed lists what the server's GET /notifications?status=unread lists, each once and in its order, the newest
// (one that arrived meanwhile) included.
#include "app/core/routing/app_router.h"
#include "app/features/notifications/presentation/notifications_screen.h"
#include "framework/platform/app_timer.h"
#include "framework/providers/container.h"
#include "tests/support/fake_api/demo_world.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/qml/app_client.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;
using namespace std::chrono_literals;

namespace {

class UnreadWalk : public ::testing::Test {
protected:
    fw::ManualClock clock{fw::Instant::fromMillis(1'771'578'000'000)};  // 2026-02-20T09:00:00Z, in the demo's weeks
    fake_api::FakeApiServer server;
    fake_api::ProductApi product{server};
    std::unique_ptr<AppClient> shilan;

    void SetUp() override {
        server.setLimits(100000, 10 * 60 * 1000);
        ASSERT_TRUE(server.start());
        product.setOrigin(server.origin());
        product.auth().addDemoAccounts(server.origin());
        product.serveDemoDebts();
        fake_api::NotificationRoutes::seedRouteTargets(product.world());
        shilan = std::make_unique<AppClient>(QStringLiteral("Shilan"), server.apiUrl());
        ASSERT_TRUE(shilan->booted()) << AppClient::problems().join(u'\n').toStdString();
        ASSERT_TRUE(shilan->signIn(QStringLiteral("shilan@example.com")));
    }
    void TearDown() override {
        shilan->finishWork();
        const QStringList problems = AppClient::problems();
        shilan.reset();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }

    // The server's unread list, as GET /notifications?status=unread pages it (newest first).
    QStringList serverUnread() {
        QStringList ids;
        for (const auto& n : product.notifications().feedOf(fake_api::DemoWorld::kShilan))
            if (n["read_at"].is_null()) ids << QString::fromStdString(n["id"].get<std::string>());
        return ids;
    }
    QQuickItem* feedList() {
        for (QQuickItem* list : shilan->allByName(QStringLiteral("pagedListViewList")))
            for (QQuickItem* up = list; up; up = up->parentItem())
                if (up->objectName() == u"notificationsScreen") return list;
        return nullptr;
    }
    // Every row as the view makes it, scrolled into view one after another: its id, and the day heading above it.
    QStringList shownIds(QStringList* headings = nullptr) {
        QStringList ids;
        QQuickItem* view = feedList();
        if (!view) return ids;
        const int count = view->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 1));
            shilan->settle(2);
            QQuickItem* cell = nullptr;
            QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, cell), Q_ARG(int, i));
            if (!cell) continue;
            const QList<QQuickItem*> tiles = findVisibleItems(cell, QStringLiteral("notificationTile"));
            if (tiles.size() != 1) continue;
            const auto row = tiles.first()->property("row").value<NotificationRowTexts>();
            ids << row.id;
            if (headings && !row.dayHeader.isEmpty()) *headings << row.dayHeader;
        }
        QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, 0), Q_ARG(int, 1));
        shilan->settle(2);
        return ids;
    }
    void pass(std::chrono::milliseconds by) {
        clock.advance(by);
        shilan->settle();
    }
};

}  // namespace

TEST_F(UnreadWalk, OpeningOneFromUnreadOnlyAndComingBackListsTheServersUnreadEachOnce) {
    QQuickItem* bell = shilan->waitFor([&] { return shilan->byName(QStringLiteral("topBarNotifications")); });
    ASSERT_TRUE(bell);
    shilan->click(bell);
    QQuickItem* unreadOnly = shilan->waitFor([&] { return shilan->byName(QStringLiteral("chipUnreadOnly")); });
    ASSERT_TRUE(unreadOnly) << shilan->location().toStdString();
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName(QStringLiteral("notificationTile")); }));
    shilan->click(unreadOnly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shownIds().isEmpty() && shownIds() == serverUnread(); }, 5000))
        << shownIds().join(u' ').toStdString() << "\n"
        << serverUnread().join(u' ').toStdString();

    // A while later (the demo's new payment is due on the service), one below the top that opens a debt is
    // opened and read.
    pass(fake_api::NotificationRoutes::kArrivalAfter + 1s);
    const QString top = shownIds().value(0);
    QQuickItem* tile = nullptr;
    QString opened;
    for (QQuickItem* t : shilan->allByName(QStringLiteral("notificationTile"))) {
        const auto row = t->property("row").value<NotificationRowTexts>();
        if (row.id != top && row.route.startsWith(u"debt/") && !row.route.contains(u"Gone")) {
            tile = t;
            opened = row.id;
        }
    }
    ASSERT_TRUE(tile);
    shilan->click(tile);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shilan->settle(1);
            return shilan->location().startsWith(u"/debts");
        },
        5000))
        << shilan->location().toStdString();
    ASSERT_TRUE(product.notifications().arrived());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !serverUnread().contains(opened); }, 5000));
    ASSERT_EQ(serverUnread().value(0), fake_api::NotificationRoutes::kArrivalId);

    // Back on the feed: each of the server's unread once, in its order, the new one on top.
    ASSERT_TRUE(shilan->container()->read(routerProvider)->router().pop());
    ASSERT_TRUE(shilan->waitFor([&] { return shilan->byName(QStringLiteral("chipUnreadOnly")); }));
    QStringList headings;
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownIds() == serverUnread(); }, 5000))
        << "shown:  " << shownIds().join(u' ').toStdString() << "\nserver: " << serverUnread().join(u' ').toStdString();
    shownIds(&headings);
    EXPECT_EQ(headings.removeDuplicates(), 0) << headings.join(u' ').toStdString();
}
