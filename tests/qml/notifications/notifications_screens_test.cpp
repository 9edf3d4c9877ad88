// The notification screens with real mouse and keyboard: the feed's chips and mark-all, the settings rows (by
// click and Space, conditional rows, a clock cell by keyboard, a refused save springing back) and the home banner's
// close and tap.
#include "app/core/routing/app_router.h"
#include "app/features/notifications/presentation/home_banner_slot.h"
#include "app/features/notifications/presentation/notification_link_screen.h"
#include "app/features/notifications/presentation/notification_settings_screen.h"
#include "app/features/notifications/presentation/notifications_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/fixtures/notifications_fixtures.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;
using Json = nlohmann::ordered_json;

namespace {

// Loads a named screen fixture in a window, acts on its items by object name through real input
// events, and checks the screen's model, the router and the requests sent to the sheet host.
// open() installs that host globally and sets harness and root, which the other helpers rely on.
// click() and focusAndKey() settle the window before they return, so a test can check the direct
// effects at once, while server answers are waited for with qWaitFor. TearDown reports QML
// warnings, then takes down the window and the global host in that order.
struct Screens : ::testing::Test {
    QObject owner;
    // Declared before the harness, so it is still alive while the loaded screen is destroyed.
    fw::SheetHost host;
    std::unique_ptr<QmlHarness> harness;
    QQuickItem* root = nullptr;

    void open(const char* fixture, int width = 800) {
        // Installed before the screen loads, so that any sheet or toast it asks for arrives here,
        // where a test can spy on it and answer.
        fw::setRootSheetHost(&host);
        harness = std::make_unique<QmlHarness>(QSize(width, 1800));
        const ScreenFixture* f = findScreenFixture(QString::fromLatin1(fixture));
        // A failed assertion leaves only open(), not the test that called it, which is why the
        // tests check root themselves afterwards.
        ASSERT_TRUE(f) << fixture;
        root = harness->load(f->url, f->properties(FixtureContext{"en", false, width, &owner, &harness->engine()}));
        ASSERT_TRUE(root) << harness->warnings().join("\n").toStdString();
        root->setSize(QSizeF(width, 1800));
        settle();
    }
    void TearDown() override {
        // The harness can be null here, because some tests reset it themselves at the end.
        if (harness) EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
        harness.reset();
        // The host is a member of this fixture, so the global pointer must be cleared before the
        // fixture goes. It comes after the harness reset so the screen never outlives its host.
        fw::setRootSheetHost(nullptr);
    }
    // Drawing a frame can start further work, so the window is settled once more after the grab.
    void settle() {
        harness->settle();
        harness->grab();
        harness->settle();
    }
    QQuickItem* first(const QString& name) const {
        // value(0) gives null when nothing matches, which lets tests use first() to check that an
        // item is absent.
        return findVisibleItems(harness->window().contentItem(), name).value(0);
    }
    int count(const QString& name) const { return int(findVisibleItems(harness->window().contentItem(), name).size()); }
    void click(QQuickItem* item) {
        ASSERT_TRUE(item);
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&harness->window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        settle();
    }
    void focusAndKey(QQuickItem* item, int key) {
        ASSERT_TRUE(item);
        item->forceActiveFocus();
        harness->key(key);
        settle();
    }
    // Gives null if the root's model is of another type than M.
    template <typename M>
    M* model() const {
        return qobject_cast<M*>(qvariant_cast<QObject*>(root->property("model")));
    }
};

}  // namespace

TEST_F(Screens, ChipsFilterByUnreadAndOneCategoryKeepingEachOther) {
    open("notifications");
    ASSERT_TRUE(root);
    auto* m = model<NotificationsScreenModel>();
    ASSERT_TRUE(m);
    ASSERT_GT(count("notificationTile"), 0);
    EXPECT_GE(count("notificationDayHeader"), 1);

    click(first("chip_debts"));
    EXPECT_EQ(m->categoryFilter(), QStringLiteral("debts"));
    click(first("chipUnreadOnly"));
    EXPECT_TRUE(m->unreadOnly());
    EXPECT_EQ(m->categoryFilter(), QStringLiteral("debts")) << "unread only keeps the category";
    // The category is already "debts" here, so this second click on the same chip turns it off,
    // and unread only must survive that.
    click(first("chip_debts"));
    EXPECT_FALSE(m->categoryFilter()) << "the selected chip again clears it";
    EXPECT_TRUE(m->unreadOnly());
    click(first("chip_all"));
    EXPECT_FALSE(m->categoryFilter());
}

TEST_F(Screens, ARowScrolledInShowsAndOpensItsOwnNotificationWithItsTintAtOnce) {
    // A short window: scrolling hands the rows that leave to the notifications coming in.
    fw::setRootSheetHost(&host);
    // Built by hand because open() fixes the height at 1800, which could leave too little to
    // scroll.
    harness = std::make_unique<QmlHarness>(QSize(800, 500));
    const ScreenFixture* f = findScreenFixture(QStringLiteral("notifications"));
    ASSERT_TRUE(f);
    root = harness->load(f->url, f->properties(FixtureContext{"en", false, 800, &owner, &harness->engine()}));
    ASSERT_TRUE(root) << harness->warnings().join("\n").toStdString();
    root->setSize(QSizeF(800, 500));
    settle();
    auto* m = model<NotificationsScreenModel>();
    ASSERT_TRUE(m);
    QQuickItem* list = first("pagedListViewList");
    ASSERT_TRUE(list);
    // Keyed by the tile item and not by the row, so the same key with another row id in a later
    // snapshot means the view has reused that tile.
    const auto shown = [&] {
        const QList<QQuickItem*> tiles = findVisibleItems(harness->window().contentItem(), "notificationTile");
        QHash<QQuickItem*, NotificationRowTexts> rows;
        for (QQuickItem* t : tiles) rows.insert(t, t->property("row").value<NotificationRowTexts>());
        return rows;
    };
    // The tint is read from the background's colour: an alpha above zero counts as tinted, which
    // is expected of unread rows only.
    const auto tintOf = [](QQuickItem* tile) {
        return tile->property("background").value<QQuickItem*>()->property("color").value<QColor>();
    };
    // This local hides the fixture's first() for the rest of the test, so the list had to be
    // looked up before it.
    const QHash<QQuickItem*, NotificationRowTexts> first = shown();
    ASSERT_FALSE(first.isEmpty());
    QHash<QQuickItem*, NotificationRowTexts> last = first;
    int turned = 0;
    for (int step = 0; step < 6; ++step) {
        // The view hands the rows over as it moves: looked at before any time passes.
        list->setProperty("contentY", list->property("contentY").toDouble() + 400);
        // Counts only tiles that now show another notification with the other read state. The
        // colour is compared before settle(), because a fade from the old tint would have time to
        // end there and go unnoticed.
        for (auto [tile, row] : shown().asKeyValueRange())
            if (last.contains(tile) && last.value(tile).id != row.id && last.value(tile).unread != row.unread) {
                ++turned;
                EXPECT_EQ(tintOf(tile).alpha() > 0, row.unread) << "no fade from the row it showed before";
            }
        settle();
        last = shown();
    }
    // Without this the test would pass even if the loop had never compared a tint.
    EXPECT_GT(turned, 0) << "a tile went from a read notification to an unread one or back";

    QQuickItem* reused = nullptr;
    const qreal top = list->mapToScene(QPointF(0, 0)).y();
    for (auto [tile, row] : last.asKeyValueRange()) {
        // click() aims at the middle of a tile, so the tile chosen must have its middle inside the
        // list. One that is mostly scrolled out would send the click elsewhere.
        const qreal middle = tile->mapToScene(QPointF(0, tile->height() / 2)).y();
        if (first.contains(tile) && first.value(tile).id != row.id && middle > top && middle < top + list->height())
            reused = tile;
    }
    ASSERT_TRUE(reused) << "the rows are reused as the list scrolls";
    const auto row = reused->property("row").value<NotificationRowTexts>();
    fw::Router& router = m->container()->read(routerProvider)->router();
    // Sets a known location first, so the link checked below can only come from the click.
    router.go("/notifications");
    click(reused);
    EXPECT_TRUE(router.currentLocation().startsWith("/n/" + row.id + "/")) << router.currentLocation().toStdString();
}

TEST_F(Screens, MarkAllIsDisabledAtZeroAndAsksFirstAboveTen) {
    open("notifications-empty");
    ASSERT_TRUE(root);
    ASSERT_TRUE(first("markAllRead"));
    EXPECT_FALSE(first("markAllRead")->isEnabled());
    EXPECT_TRUE(first("notificationsEmpty"));
    // Assigning a new harness in open() would build the second window before the first is
    // destroyed, so the first is dropped here.
    harness.reset();

    open("notifications");
    ASSERT_TRUE(root);
    auto* m = model<NotificationsScreenModel>();
    // The count arrives after the screen has loaded, and at ten or fewer there would be no
    // question to catch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->unread() > 10; }, 5000));
    QSignalSpy asked(&host, &fw::SheetHost::openRequested);
    click(first("markAllRead"));
    ASSERT_EQ(asked.count(), 1) << "more than ten: asked first";
    // The request carries its id as the first argument and its contents as the third. The message
    // has to begin with the current unread count.
    EXPECT_TRUE(asked[0][2].toMap().value("message").toString().startsWith(QString::number(m->unread())));
    // Answers that very request as dismissed, as if the user had closed the sheet without
    // confirming.
    host.finishDismissed(asked[0][0].toInt());
    settle();
    EXPECT_GT(m->unread(), 10) << "not confirmed: nothing marked";
}

TEST_F(Screens, SettingsRowsFlipByClickAndSpaceAndARefusalSpringsBack) {
    // The recorded patches outlive a single test, and the wait for exactly one below needs an
    // empty start.
    notificationFixturePatches().clear();
    open("notification-settings");
    ASSERT_TRUE(root);
    auto* m = model<NotificationSettingsScreenModel>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->status() == "ready"; }, 5000));
    EXPECT_EQ(count("push_account") + count("push_summaries"), 0) << "never shown";
    EXPECT_TRUE(first("push_announcements"));
    EXPECT_FALSE(first("quietFrom")) << "only with quiet hours on";
    EXPECT_FALSE(first("shopDailySummary")) << "only in shop mode";

    click(first("push_debts"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notificationFixturePatches().size() == 1; }, 5000));
    // The whole patch is compared, so a save that sent the other settings along would fail.
    EXPECT_EQ(notificationFixturePatches().last(), (Json{{"push", {{"debts", false}}}}));

    focusAndKey(first("quietHours"), Qt::Key_Space);
    EXPECT_TRUE(m->quietHours());
    EXPECT_TRUE(first("quietFrom")) << "the rows come at once";
    EXPECT_TRUE(first("quietTo"));

    // The fixture's server refuses hiding amounts at once: the switch shows it, then springs back.
    QList<bool> shown;
    // By the time the test looks, the refusal may already have undone the change. Recording the
    // value at each signal keeps the short time it was true.
    QObject::connect(m, &NotificationSettingsScreenModel::changed, m, [&] { shown << m->hideAmounts(); });
    click(first("hideAmounts"));
    // The quiet hours save may still be the last patch, so the wait looks for this patch by its
    // contents and not by a count.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return notificationFixturePatches().last() == Json{{"hide_amounts_in_push", true}};
        },
        5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m->hideAmounts(); }, 5000)) << "back after the refusal";
    EXPECT_TRUE(shown.contains(true)) << "shown at once";
}

TEST_F(Screens, AClockCellChosenByKeyboardSavesItsHour) {
    notificationFixturePatches().clear();
    open("notification-settings");
    ASSERT_TRUE(root);
    auto* m = model<NotificationSettingsScreenModel>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->status() == "ready"; }, 5000));
    QSignalSpy opened(&host, &fw::SheetHost::openRequested);
    focusAndKey(first("reminderTime"), Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    const QVariantList cells = opened[0][2].toMap().value("cells").toList();
    EXPECT_EQ(cells.size(), 24) << "an hour a step";
    int selected = 0;
    // Adds up the flags as 0 or 1, so the sum is the number of selected cells.
    for (const QVariant& cell : cells) selected += cell.value<ClockCell>().selected;
    EXPECT_EQ(selected, 1) << "the current 10:00";
    // Answers the open request with a cell's value in place of a press in the sheet. "07:00" must
    // be saved as the number 7 and shown as 7:00 AM.
    host.finish(opened[0][0].toInt(), QStringLiteral("07:00"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notificationFixturePatches().isEmpty(); }, 5000));
    EXPECT_EQ(notificationFixturePatches().last(), (Json{{"reminder_hour", 7}}));
    EXPECT_TRUE(m->reminderSubtitle().startsWith("7:00 AM"));
}

TEST_F(Screens, TheBannerClosesAndATapOpensItsLink) {
    open("home-banner");
    ASSERT_TRUE(root);
    auto* m = model<HomeBannerSlotModel>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->shown(); }, 5000));
    settle();
    EXPECT_TRUE(first("homeBannerClose"));
    EXPECT_FALSE(first("homeBannerForward")) << "closable: no forward arrow";
    click(first("homeBannerCard"));
    // The id segment is "-" here, and the slashes inside the route are written as %2F so that it
    // stays a single segment.
    EXPECT_EQ(m->container()->read(routerProvider)->router().currentLocation(), "/n/-/report%2Fsummary%2F2026-02");
    // Following the link leaves the banner up, so the close button can still be tried in the same
    // window.
    click(first("homeBannerClose"));
    EXPECT_FALSE(m->shown()) << "closed at once";
    harness.reset();

    open("home-banner-fixed");
    ASSERT_TRUE(root);
    auto* fixed = model<HomeBannerSlotModel>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixed->shown(); }, 5000));
    settle();
    EXPECT_FALSE(first("homeBannerClose"));
    EXPECT_TRUE(first("homeBannerForward"));
}

namespace {
// The id and route of the link page the router shows ("/n/<id>/<route>").
std::pair<QString, QString> linkOf(const QString& location) {
    // The leading slash makes part 0 empty, so "/n/ntf3/debt%2FdbtN7Kq2" has its id at 2 and its
    // route at 3. Decoding comes after the split, or the slash in "debt/dbtN7Kq2" would cut the
    // route in two. A missing part gives an empty string.
    const QStringList parts = location.split(u'/');
    return {QUrl::fromPercentEncoding(parts.value(2).toUtf8()), QUrl::fromPercentEncoding(parts.value(3).toUtf8())};
}
}  // namespace

TEST_F(Screens, ATilePressGoesThroughTheLinkScreenToItsTargetAndAGoneOneToastsOntoTheList) {
    struct Case {
        const char* title;
        QString link;
        // Compared as a prefix, so the final location may carry more after it.
        QString target;
        bool toast;
    };
    const Case cases[] = {
        {"Karwan Salih added a debt", "/n/ntf3/debt%2FdbtN7Kq2", "/debts/dbtN7Kq2", false},
        {"A debt is no longer there", "/n/ntf11/debt%2FdbtGone404", "/notifications", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        open("notifications");
        ASSERT_TRUE(root);
        auto* m = model<NotificationsScreenModel>();
        fw::Router& router = m->container()->read(routerProvider)->router();
        router.go("/notifications");
        QQuickItem* tile = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Titles can hold the invisible marks U+2068 and U+2069 around names, so both are
                // stripped before comparing with the plain text.
                for (QQuickItem* t : findVisibleItems(harness->window().contentItem(), "notificationTile"))
                    if (t->property("row")
                            .value<NotificationRowTexts>()
                            .title.remove(QChar(0x2068))
                            .remove(QChar(0x2069)) == c.title)
                        tile = t;
                return tile != nullptr;
            },
            5000));
        // Remembers which page the feed is. The location alone could not tell a return to it from
        // a new page at the same path.
        const quint64 feed = router.currentPage()->key;
        click(tile);
        EXPECT_EQ(router.currentLocation(), c.link) << "the press opens the link page";

        // The link page the router now shows marks the notification read and replaces itself.
        QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
        // The harness shows one loaded screen and not the router's pages, so the test builds the
        // link page itself from the router's location.
        auto* link = new NotificationLinkScreenModel(&owner);
        // Sharing the feed's container gives the link page the same router, which is the one
        // checked below.
        link->setContainer(m->container());
        const auto [id, route] = linkOf(router.currentLocation());
        link->setLink(id, route);
        QQuickItem* page = harness->load(kivoraQml("Notifications/NotificationLinkScreen.qml"),
                                         {{"model", QVariant::fromValue<QObject*>(link)}});
        ASSERT_TRUE(page) << harness->warnings().join("\n").toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return router.currentLocation() != c.link; }, 5000));
        EXPECT_TRUE(router.currentLocation().startsWith(c.target)) << router.currentLocation().toStdString();
        // A target that is gone must lead back to the very same feed page. One that exists takes
        // the link page's place above the feed, so there is still a page to go back to.
        if (c.toast) EXPECT_EQ(router.currentPage()->key, feed) << "back on the feed it came from, scrolled as it was";
        else EXPECT_TRUE(router.canPop()) << "replaced, not pushed over";
        EXPECT_EQ(toasts.count(), c.toast ? 1 : 0);
        if (c.toast) EXPECT_EQ(toasts[0][0].toString(), "This is no longer available.");
        // Each case starts with a fresh window, so the first is closed before open() builds the
        // next.
        harness.reset();
    }
}
