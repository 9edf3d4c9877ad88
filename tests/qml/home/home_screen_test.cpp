// The home screen with real input over the demo dashboard: the balance carousel swiped and its dots read, the
// analytics currency switched, amounts hidden everywhere and read as hidden, the getting-started rows, the taps
// that open or switch, and pull-to-refresh in the compact page.
#include "app/features/home/presentation/home_screen.h"
#include "app/core/debts/application/debts_providers.h"
#include "app/core/l10n/localization_chain.h"
#include "app/core/routing/app_router.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/features/debts/application/debts_registration.h"
#include "app/features/home/application/home_registration.h"
#include "tests/support/fake_api/home_routes.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Runs the home screen on demo data, with the providers for the dashboard, its analytics and the
// pending actions replaced by coroutines that count or fail loads as a test asks. Home signs in a
// fixture user, builds the model, then loads the QML on it. Tests tap or drag in the window and
// settle, then compare item properties, accessible names, the router's location or the load
// counters. Rows far down the page may not exist yet, so tests scroll until they are built. Most
// of the tests end by requiring that QML gave no warnings.
QString spoken(QQuickItem* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    // An item without an accessible interface gives an empty string, so a comparison fails instead
    // of crashing.
    return iface ? iface->text(QAccessible::Name) : QString();
}

QPoint centreOf(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

std::shared_ptr<const AppRegistry> debtsRegistry() {
    auto registry = std::make_shared<AppRegistry>();
    registerDebts(*registry);
    registerHome(*registry);
    return registry;
}

// Members are destroyed in reverse order, so the harness and its QML go before owner. The provider
// overrides capture this, so a Home has to stay where it was built; its QObject member already
// rules out copying.
struct Home {
    QObject owner;
    QmlHarness harness;
    FixtureScope* scope = nullptr;
    HomeScreenState* model = nullptr;
    QQuickItem* root = nullptr;
    int dashboardLoads = 0;
    int pendingLoads = 0;

    // The first `failures` dashboard loads fail for want of a connection.
    explicit Home(Dashboard dashboard = fake_api::demoDashboard(baghdadToday()), int width = 800,
                  const char* language = "en", int failures = 0)
        : harness(QSize(width, 700)) {
        const QDate today = baghdadToday();
        scope = new FixtureScope(
            FixtureContext{language, false, width, &owner, &harness.engine()},
            {dashboardProvider.overrideWith([this, dashboard, failures](fw::Ref&) -> QCoro::Task<Dashboard> {
                 // Counts first, then compares: with failures = 1 the first load (1 <= 1) throws
                 // and the second (2 <= 1 is false) returns the dashboard. With 0 no load fails.
                 if (++dashboardLoads <= failures) throw ApiException::networkError();
                 co_return dashboard;
             }),
             dashboardAnalyticsProvider.overrideWith(
                 [today](fw::Ref&) -> QCoro::Task<DashboardAnalytics> { co_return fake_api::demoAnalytics(today); }),
             pendingActionsProvider.overrideWith([this](fw::Ref&) -> QCoro::Task<PendingActions> {
                 ++pendingLoads;
                 co_return PendingActions{};
             }),
             // The debts' refresh targets, so a refresh reaches the two providers.
             appRegistryProvider.overrideWithValue(debtsRegistry())});
        // The user is signed in before the model is given the container.
        scope->signIn(fixtureUser());
        model = new HomeScreenState(scope);
        // Container and texts are set before the QML loads, since its bindings read the model as
        // soon as they are created.
        model->setContainer(&scope->container());
        model->setL10nScope(L10nScope::of(&harness.engine()));
        root = harness.load(kivoraQml(QStringLiteral("Home/HomeScreen.qml")),
                            {{"model", QVariant::fromValue<QObject*>(model)}});
        settle();
    }
    // Draining lets pending provider results arrive; the second settle lays out what they changed.
    void settle() {
        harness.settle();
        testing_support::drainEvents();
        harness.settle();
    }
    // Unlike a search for visible items, this one can return a hidden item, so callers check
    // isVisible where it matters.
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
    QList<QQuickItem*> all(const QString& name) { return findItems(harness.window().contentItem(), name); }
    QString location() { return scope->container().read(routerProvider)->router().currentLocation(); }
    void tap(QQuickItem* item) {
        // Draws a frame first, so that the centre is taken from the current layout, for instance
        // just after scrolling.
        harness.grab();
        QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, centreOf(item));
        settle();
    }
    void drag(QPoint from, QPoint by) {
        // One move for each 10 pixels along the longer axis: {-500, 0} gives 50 moves and {0, 300}
        // gives 30. A drag shorter than 10 pixels has none between press and release.
        const int steps = std::max(std::abs(by.x()), std::abs(by.y())) / 10;
        QTest::mousePress(&harness.window(), Qt::LeftButton, {}, from);
        // Small moves 16 ms apart look like a finger to the drag handling, where one jump might
        // not. Multiplying before dividing keeps each point on the line and ends exactly at from +
        // by.
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(&harness.window(), from + by * i / steps, 16);
        QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, from + by, 16);
        settle();
    }
    // Scrolls the compact page until the item stands near the top.
    // Scrolls the compact page down until the item is built and stands in view.
    QQuickItem* reveal(const QString& name) {
        QQuickItem* list = find("homeList");
        QQuickItem* item = find(name);
        // A list builds only the rows near its viewport, so a missing item may just be further
        // down. The search goes down only, 30 steps of 300 pixels at most, and then gives null.
        for (int i = 0; !item && i < 30; ++i) {
            list->setProperty("contentY", list->property("contentY").toReal() + 300);
            settle();
            item = find(name);
        }
        if (!item) return nullptr;
        // Measured from the top of the viewport. In a list 700 high, an item at y = 850 moves the
        // content by 750 and ends at 100; one at -40 moves it back by 140 and ends at 100 as well.
        // An item wholly in view stays put.
        const qreal y = item->mapToItem(list, QPointF(0, 0)).y();
        if (y < 0 || y + item->height() > list->height())
            list->setProperty("contentY", list->property("contentY").toReal() + y - 100);
        settle();
        return item;
    }
    QString warnings() const { return harness.warnings().join("\n"); }
};

}  // namespace

TEST(HomeScreen, SwipingTheCarouselMovesTheDotsAndTheirLabel) {
    Home h;
    ASSERT_TRUE(h.root) << h.warnings().toStdString();
    QQuickItem* dots = h.find("pageDots");
    ASSERT_TRUE(dots);
    EXPECT_EQ(dots->property("current").toInt(), 0);
    QQuickItem* pages = h.find("summaryPages");
    ASSERT_TRUE(pages);
    // drag does not draw a frame itself, as tap does.
    h.harness.grab();
    h.drag(centreOf(pages), {-500, 0});
    EXPECT_EQ(dots->property("current").toInt(), 1);
    // The wide dot marks the current page; both widths are checked to show that it moved and was
    // not merely added.
    EXPECT_EQ(h.find("pageDot1")->width(), 18);
    EXPECT_EQ(h.find("pageDot0")->width(), 6);
    // The index counts from 0 and the label from 1, so current = 1 is read as page 2.
    EXPECT_EQ(spoken(dots).toStdString(), "Page 2 of 2");
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
}

TEST(HomeScreen, TheCurrencySwitchShowsTheOtherCurrencysAnalytics) {
    Home h;
    ASSERT_TRUE(h.root) << h.warnings().toStdString();
    EXPECT_EQ(h.model->analyticsCurrency(), "IQD");
    QQuickItem* toggle = h.reveal("homeCurrencySwitch");
    ASSERT_TRUE(toggle);
    // Searched inside the toggle, so that a segment of the same name elsewhere cannot be hit.
    h.tap(findItem(toggle, "segment_1"));
    EXPECT_EQ(h.model->analyticsCurrency(), "USD");
    EXPECT_EQ(toggle->property("selected").toString(), "USD");
    // The dollar block's timeline lists only the dollar due.
    const QList<QQuickItem*> dues = h.all("timelineDue");
    ASSERT_EQ(dues.size(), 1);
    EXPECT_EQ(dues[0]->property("data_").value<HomeDue>().currency(), "USD");
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
}

TEST(HomeScreen, HidingAmountsMasksEveryAmountAndIsSpokenAsHidden) {
    Home h;
    ASSERT_TRUE(h.root) << h.warnings().toStdString();
    // The desktop top bar's icons: the struck eye hides, the open eye shows.
    EXPECT_EQ(h.find("homeHideAmounts")->property("glyph").toString(), QString::fromUcs4(U"\U000F06D1"));
    h.tap(h.find("homeHideAmounts"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.model->hidden(); }));
    h.settle();
    EXPECT_EQ(h.find("homeHideAmounts")->property("glyph").toString(), QString::fromUcs4(U"\U000F06D0"));
    const QList<QQuickItem*> amounts = h.all("adaptiveMoneyText");
    // Without enough amounts the loop below could pass having checked little or nothing.
    ASSERT_GT(amounts.size(), 5);
    for (QQuickItem* amount : amounts)
        if (amount->isVisible())
            EXPECT_EQ(findItem(amount, "adaptiveMoneyLine")->property("text").toString().toStdString(), "••••••");
    // The accessible name is built apart from the painted text, so it needs its own check that the
    // figure is not read out.
    EXPECT_EQ(spoken(h.find("sideOwedToMe")).toStdString(), "They owe me, Amount hidden");
    EXPECT_FALSE(spoken(h.find("overdueDue")).contains("125,000"));
    // Only the end of the line is compared, so the words before the masked amount may change
    // freely.
    EXPECT_TRUE(h.find("pendingLine")->childItems().last()->property("text").toString().endsWith("•••••• to you"));
    h.tap(h.find("homeHideAmounts"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.model->hidden(); }));
    h.settle();
    // The figure returns after the second tap: hiding masks the display and leaves the data as it
    // was.
    EXPECT_EQ(spoken(h.find("sideOwedToMe")).toStdString(), "They owe me, 1,911,000 IQD");
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
}

TEST(HomeScreen, TapsOpenAboveTheShellOrSwitchToTheDebtsTab) {
    Home h;
    ASSERT_TRUE(h.root) << h.warnings().toStdString();
    struct Case {
        const char* item;
        const char* location;
    };
    const Case cases[] = {{"home-qr", "/qr?tab=mine"},
                          {"home-bell", "/notifications"},
                          {"sideOwedToMe", "/debts?currency=IQD&role=lender&status=active"},
                          {"waitingStrip", "/debts"},
                          {"overdueDue", "/debts/dbt_demo_3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Each case starts from home again, because the tap before it has moved the router
        // elsewhere.
        h.scope->container().read(routerProvider)->router().go(QStringLiteral("/home"));
        // Scrolls to the true top, which in a list view is originY and not necessarily 0. reveal
        // searches downwards only, so items above the old position would otherwise not be found.
        h.find("homeList")->setProperty("contentY", h.find("homeList")->property("originY"));
        h.settle();
        QQuickItem* item = h.reveal(QString::fromLatin1(c.item));
        ASSERT_TRUE(item);
        h.tap(item);
        EXPECT_EQ(h.location().toStdString(), c.location);
    }
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
}

TEST(HomeScreen, GettingStartedRowsOpenOnlyTheStepNotDone) {
    Dashboard fresh;
    // One currency without debts and counts of {1, 0} leave the friend step done and the debt step
    // open, hence "1 of 2 done" and no carousel.
    fresh.currencies = fake_api::demoDashboard(baghdadToday()).currencies.mid(0, 1);
    fresh.currencies[0].debts = 0;
    fresh.counts = {1, 0};
    Home h(fresh);
    ASSERT_TRUE(h.root) << h.warnings().toStdString();
    EXPECT_FALSE(h.find("summaryCarousel"));
    EXPECT_EQ(h.find("gettingStartedProgress")->property("text").toString(), "1 of 2 done");
    QQuickItem* friendStep = h.find("gettingStartedStep0");
    QQuickItem* debtStep = h.find("gettingStartedStep1");
    // Done, the step is its text to screen readers.
    QQuickItem* friendText = nullptr;
    // Looks at direct children only; the finished step is read from its text item and not from the
    // row.
    for (QQuickItem* child : friendStep->childItems())
        if (child->objectName() == "gettingStartedStepText") friendText = child;
    ASSERT_TRUE(friendText);
    EXPECT_EQ(spoken(friendText).toStdString(), "Add your first friend, Done");
    h.tap(friendStep);
    EXPECT_EQ(h.location().toStdString(), "/home") << "a done step does nothing";
    h.tap(debtStep);
    EXPECT_EQ(h.location().toStdString(), "/debts/new");
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
}

TEST(HomeScreen, PullingTheCompactPageDownReloadsThePendingActionsAndTheDashboard) {
    Home h;
    ASSERT_TRUE(h.root) << h.warnings().toStdString();
    std::vector<fw::Subscription> watching;
    // Keeps the pending actions watched, so that the refresh has a live provider to reload. Its
    // first load is settled before the counts below are taken as the baseline.
    watching.push_back(h.scope->container().listen(pendingActionsProvider, [](const auto&, const auto&) {}));
    h.settle();
    const int dashboards = h.dashboardLoads;
    const int pendings = h.pendingLoads;
    QQuickItem* list = h.find("homeList");
    ASSERT_TRUE(list);
    h.harness.grab();
    // Starts near the top of a page that has not been scrolled, so dragging down pulls the page
    // instead of scrolling it.
    h.drag({400, 60}, {0, 300});
    // Asks for more loads than before and not for exactly one, and both counters have to rise.
    ASSERT_TRUE(QTest::qWaitFor([&] { return h.dashboardLoads > dashboards && h.pendingLoads > pendings; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.find("homeLayout")->property("refreshing").toBool(); }));
    watching.clear();
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
}

TEST(HomeScreen, SeeAllOpensTheActivityScreen) {
    Home h;
    ASSERT_TRUE(h.root) << h.warnings().toStdString();
    QQuickItem* list = h.find("homeList");
    QQuickItem* seeAll = nullptr;
    // The section headers share one object name, so reveal cannot pick the right one. The title
    // decides, and the page scrolls on only while no match has been built.
    for (int i = 0; !seeAll && i < 30; ++i) {
        for (QQuickItem* header : h.all("homeSectionHeader"))
            if (header->property("title").toString() == "Recent activity")
                seeAll = findItem(header, "homeSectionAction");
        if (!seeAll) {
            list->setProperty("contentY", list->property("contentY").toReal() + 300);
            h.settle();
        }
    }
    ASSERT_TRUE(seeAll);
    const qreal y = seeAll->mapToItem(list, QPointF(0, 0)).y();
    // Puts the action 100 pixels below the top: from y = 650 the content moves by 550.
    list->setProperty("contentY", list->property("contentY").toReal() + y - 100);
    h.settle();
    h.tap(seeAll);
    EXPECT_EQ(h.location().toStdString(), "/activity");
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
}

TEST(HomeScreen, TheDesktopGridTakesColumnsByItsWidthAndDealsTheCardsRoundRobin) {
    Home h(fake_api::demoDashboard(baghdadToday()), 1400);
    ASSERT_TRUE(h.root) << h.warnings().toStdString();
    QQuickItem* grid = h.find("cardGrid");
    // Were the grid 1352 wide in the 1400 window, the padding would be 48, and a window of 1168
    // would give a grid of 1120.
    ASSERT_TRUE(grid);
    // The window's width less the grid's is the page's padding, so the grid can be put on each breakpoint.
    const int padding = h.harness.window().width() - int(grid->width());
    // The change lies between 1119 and 1120, so both sides of it are tested, with one wider and
    // one narrower grid.
    const struct {
        int gridWidth;
        int columns;
    } cases[] = {{1400, 3}, {1120, 3}, {1119, 2}, {1000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gridWidth);
        h.harness.window().resize(c.gridWidth + padding, 700);
        h.root->setWidth(c.gridWidth + padding);
        h.settle();
        // Looked up again after the resize, in case the layout was rebuilt and the old pointer is
        // no longer valid.
        grid = h.find("cardGrid");
        ASSERT_TRUE(grid);
        // Confirms that the padding stayed the same at this width; otherwise the column count
        // would be checked at the wrong size.
        ASSERT_EQ(int(grid->width()), c.gridWidth);
        EXPECT_EQ(grid->property("columns").toInt(), c.columns);
        QList<QQuickItem*> columns;
        for (QQuickItem* child : grid->childItems())
            if (child->objectName() == "gridColumn") columns.append(child);
        ASSERT_EQ(columns.size(), c.columns);
        const int cards = grid->property("cards").toList().size();
        // More cards than columns means at least one column has a second row, without which the
        // dealing order would hardly be tested.
        ASSERT_GT(cards, c.columns);
        int seen = 0;
        for (int col = 0; col < columns.size(); ++col) {
            int row = 0;
            for (QQuickItem* card : columns[col]->childItems()) {
                // Children without modelData are not cards and must not advance the row.
                if (!card->property("modelData").isValid()) continue;
                // Cards are dealt across before down: with three columns, column 1 holds 1, 4, 7,
                // and its row 1 gives 1 * 3 + 1 = 4.
                EXPECT_EQ(card->property("modelData").toInt(), row * c.columns + col);
                ++row;
                ++seen;
            }
        }
        // Together with the index check this shows that no card was left out.
        EXPECT_EQ(seen, cards);
    }
    EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
}

TEST(HomeScreen, TheDesktopBalancesStandAtTheStartEdgeInBothDirections) {
    for (const char* language : {"en", "ckb", "ar"}) {
        SCOPED_TRACE(language);
        Home h(fake_api::demoDashboard(baghdadToday()), 1280, language);
        ASSERT_TRUE(h.root) << h.warnings().toStdString();
        QQuickItem* list = h.find("desktopHomeList");
        QQuickItem* balances = h.find("summaryRow");
        ASSERT_TRUE(list && balances);
        ASSERT_LT(balances->width(), list->width() - 48);  // narrower than the page: it has a side to keep
        // Mapped x values count from the left in either direction, so the start edge is the left
        // one in English and the right one in Kurdish and Arabic. In a list 1280 wide the right
        // edge is then expected at 1256, give or take 1.
        const qreal left = balances->mapToItem(list, QPointF(0, 0)).x();
        const qreal right = balances->mapToItem(list, QPointF(balances->width(), 0)).x();
        if (std::string(language) == "en") EXPECT_NEAR(left, 24, 1);
        else EXPECT_NEAR(right, list->width() - 24, 1);
    }
}

TEST(HomeScreen, AFailedDashboardShowsItsErrorAndTryAgainLoadsTheHome) {
    const struct {
        int width;
        bool header;  // the compact page keeps its header above the error
        const char* layout;
    } cases[] = {{800, true, "homeLayout"}, {1280, false, "desktopHomeLayout"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The last argument fails the first load only, so the retry succeeds.
        Home h(fake_api::demoDashboard(baghdadToday()), c.width, "en", 1);
        ASSERT_TRUE(h.root) << h.warnings().toStdString();
        ASSERT_EQ(h.model->appearance(), HomeScreenState::Failed);
        QQuickItem* error = h.find("homeError");
        ASSERT_TRUE(error && error->isVisible());
        EXPECT_EQ(findItem(error, "stateTitle")->property("text").toString(), h.model->errorTitle());
        // The load failed with a network error, and the error view is expected to present that as
        // being offline.
        EXPECT_TRUE(error->property("offline").toBool());
        QQuickItem* header = h.find("homeHeader");
        // A missing header and a hidden one both count as none; at 1280 both sides are false.
        EXPECT_EQ(header && header->isVisible(), c.header);
        QQuickItem* retry = findItem(error, "stateAction");
        ASSERT_TRUE(retry && retry->isVisible());
        h.tap(retry);
        ASSERT_TRUE(QTest::qWaitFor([&] { return h.model->appearance() == HomeScreenState::Loaded; }));
        h.settle();
        // Exactly two: the failed load and the one from the tap, with no automatic retry and no
        // doubled request.
        EXPECT_EQ(h.dashboardLoads, 2);
        EXPECT_TRUE(h.find(c.layout));
        EXPECT_FALSE(h.find("homeError"));
        EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
    }
}

TEST(HomeScreen, TheShopSuggestionShowsWhileSuggestedAndNotNowTakesItAway) {
    for (int width : {800, 1280}) {
        SCOPED_TRACE(width);
        Dashboard suggested = fake_api::demoDashboard(baghdadToday());
        suggested.shopModeSuggested = true;
        // A card that is absent and one that is hidden are treated alike.
        auto shown = [](Home& home) {
            QQuickItem* card = home.find("shopSuggestionCard");
            return card && card->isVisible();
        };
        // The same page without the suggestion is the control: no card, and banners that take up
        // no height.
        Home plain(fake_api::demoDashboard(baghdadToday()), width);
        ASSERT_TRUE(plain.root) << plain.warnings().toStdString();
        EXPECT_FALSE(shown(plain));
        EXPECT_EQ(plain.find("homeBanners")->height(), 0);

        Home h(suggested, width);
        ASSERT_TRUE(h.root) << h.warnings().toStdString();
        ASSERT_TRUE(shown(h));
        // The banners are exactly as high as the card, so nothing else adds space there; after the
        // refusal the height must fall back to 0.
        EXPECT_EQ(h.find("homeBanners")->height(), h.find("shopSuggestionCard")->height());
        h.tap(h.find("shopSuggestNo"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(h); }));
        h.settle();
        EXPECT_EQ(h.find("homeBanners")->height(), 0);
        EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
    }
}

TEST(HomeScreen, EachPageMakesItsRowsBelowTheWindowOnceItsFirstFrameIsDrawn) {
    Dashboard many = fake_api::demoDashboard(baghdadToday());
    // Takes only the long overdue list from the bulk data and leaves the rest as the demo has it,
    // so there are plenty of rows to run past the window.
    many.overdue = fake_api::bulkDashboard(baghdadToday(), 200).overdue;
    const struct {
        int width;
        const char* list;
    } cases[] = {{800, "homeList"}, {1280, "desktopHomeList"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        Home h(many, c.width);
        ASSERT_TRUE(h.root) << h.warnings().toStdString();
        // This draws the first frame, which pageDrawn waits for.
        h.harness.grab();
        ASSERT_TRUE(QTest::qWaitFor([&] { return h.model->pageDrawn(); }));
        h.settle();
        QQuickItem* list = h.find(c.list);
        EXPECT_EQ(list->property("cacheBuffer").toInt(), 400);
        // A row starting below the window is made: the buffer is in use.
        bool below = false;
        // Once a row is found below the viewport the flag stays true, whatever the remaining rows
        // give. Only rows that start past the bottom edge count, so a row cut by the edge does
        // not.
        for (QQuickItem* row : h.all("homeRow-overdueItem"))
            below = below || row->mapToItem(list, QPointF(0, 0)).y() > list->height();
        EXPECT_TRUE(below);
        EXPECT_TRUE(h.harness.warnings().isEmpty()) << h.warnings().toStdString();
    }
}
