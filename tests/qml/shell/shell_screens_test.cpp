// The shells and the settings sheets as the user meets them: real key presses switch the desktop shell's tabs,
// the badges read "9+" while screen readers hear the full phrase, and every sheet opens in the frame of its
// layout with the current choice marked.
#include "app/core/data/account_scope.h"
#include "app/core/images/network_images.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/routes.h"
#include "app/core/session/confirm_sign_out.h"
#include "app/features/shell/presentation/desktop_search_model.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/qml/navigation_model.h"
#include "tests/support/fake_api/fake_api_server.h"
#include "tests/support/fake_api/loopback_tls.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Runs the shells, the sheets, the salary day grid and the desktop search in QML windows, and
// checks them by object name, property, geometry and router location. LoadedFixture loads a named
// fixture at a width, language and theme; an unknown name or a failed load leaves root null, so
// tests assert it first. Tests that override providers build a FixtureScope and a NavigationModel
// themselves and load AppShell.qml with them. Input goes in as key and mouse events, and settle
// usually runs before the result is read.
struct LoadedFixture {
    // Declared before harness, so it is destroyed after it: the FixtureScope, a child of this
    // object, outlives the harness that shows pages over it.
    QObject owner;
    QmlHarness harness;
    QQuickItem* root = nullptr;
    // Windows start 800 high whatever the width, which is what the tests' vertical sums count on.
    // An unknown name returns before anything is loaded.
    LoadedFixture(const QString& name, int width, const QString& language = "en", bool dark = false)
        : harness(QSize(width, 800)) {
        const ScreenFixture* fixture = findScreenFixture(name);
        if (!fixture) return;
        FixtureContext context{language, dark, width, &owner, &harness.engine()};
        root = harness.load(fixture->url, fixture->properties(context));
        harness.settle();
    }
    // Starts at the window's content item and not at root, so it also covers what lies outside the
    // loaded item. Tests read a null result as proof that an item is gone or has not been made
    // yet.
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
};

// The nearest named item that holds the keyboard focus.
QString focusedName(QQuickWindow& window) {
    // Focus may sit on an unnamed part inside a control, so the climb goes on to the first
    // ancestor with a name: an unnamed child of navTab_1 gives navTab_1. No focus, or no named
    // ancestor, gives an empty string.
    for (QQuickItem* item = window.activeFocusItem(); item; item = item->parentItem())
        if (!item->objectName().isEmpty()) return item->objectName();
    return {};
}

// Joins the mapped top left corner to the item's own size, so it holds as long as nothing between
// the item and the scene scales, rotates or flips it.
QRectF sceneRect(QQuickItem* item) { return QRectF(item->mapToScene({0, 0}), item->size()); }

// Needs a fixture that has loaded, since the scope is looked up among the owner's children and
// used directly. The router belongs to what that scope's container provides, so the reference must
// not be used after f is gone.
fw::Router& routerOf(LoadedFixture& f) {
    auto* scope = f.owner.findChild<FixtureScope*>();
    return scope->container().read(routerProvider)->router();
}

}  // namespace

// Sends the shortcuts to the shell and follows them through the router: first the tab digits, then
// the search key, then the wizard. The wizard comes last because it covers the shell, and from
// there on the digits have no effect.
TEST(DesktopShell, CtrlDigitsSwitchTabsAndCtrlNOpensTheWizard) {
    LoadedFixture f("AppShell", 1280);
    ASSERT_NE(f.root, nullptr) << f.harness.warnings().join("\n").toStdString();
    // Shortcuts and active focus need an active window, so the test stops here if the platform
    // does not grant activation.
    f.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
    fw::Router& router = routerOf(f);
    ASSERT_EQ(router.currentBranch(), 1);  // the fixture starts on the debts tab

    // Digits count tabs from 1 and branches count from 0, so Ctrl+4 stands for branch 3. Starting
    // from branch 1 the presses lead to 3, 0, 2 and 1: each has to cause a change, and the last
    // leaves the branch that the Ctrl+Shift+3 check expects to keep.
    const std::pair<Qt::Key, int> presses[] = {{Qt::Key_4, 3}, {Qt::Key_1, 0}, {Qt::Key_3, 2}, {Qt::Key_2, 1}};
    for (auto [key, branch] : presses) {
        f.harness.key(key, Qt::ControlModifier);
        f.harness.settle();
        // Qt's key codes for digits equal their ASCII characters, so the cast prints Ctrl+4 for
        // Key_4.
        EXPECT_EQ(router.currentBranch(), branch) << "Ctrl+" << char(key);
        EXPECT_EQ(f.find("topBarTitle")->property("text").toString(),
                  QStringList({"Home", "Debts", "Friends", "Settings"})[branch]);
    }
    f.harness.key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);  // only Control may be held
    f.harness.settle();
    EXPECT_EQ(router.currentBranch(), 1);

    f.harness.key(Qt::Key_F, Qt::ControlModifier);
    f.harness.settle();
    EXPECT_TRUE(f.find("desktopSearchInput")->hasActiveFocus());

    f.harness.key(Qt::Key_N, Qt::ControlModifier);
    f.harness.settle();
    EXPECT_EQ(router.currentLocation(), "/debts/new");
    // The wizard is a dialog above the shell now: the tab keys no longer reach the shell.
    f.harness.key(Qt::Key_1, Qt::ControlModifier);
    f.harness.settle();
    EXPECT_EQ(router.currentLocation(), "/debts/new");
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

// Built by hand instead of through LoadedFixture, because it overrides the account id and the
// sign-out action and keeps the scope to read preferences from. The mask is followed through the
// button and the stored value, the menu through the router and the counter.
TEST(DesktopShell, AmountsButtonFlipsTheAccountsMaskAndTheAccountMenuActs) {
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
    auto signOuts = std::make_shared<int>(0);
    // Takes the place of the confirmation and counts only calls with everywhere false, so an entry
    // asking to sign out everywhere would leave the count at 0. The shared pointer is captured by
    // value, so the action holds the counter itself.
    const ConfirmSignOutAction counting = [signOuts](QObject*, fw::ProviderContainer&,
                                                     bool everywhere) -> QCoro::Task<void> {
        if (!everywhere) ++*signOuts;
        co_return;
    };
    // The mask is stored per account: with the id fixed at 7 the preference to look for is
    // hide_home_amounts_7.
    auto* scope = new FixtureScope(context, {accountIdProvider.overrideWithValue(std::optional<qint64>(7)),
                                             confirmSignOutProvider.overrideWithValue(counting)});
    scope->signIn(fixtureUser());
    auto router = scope->container().read(routerProvider);
    auto* navigation = new fw::NavigationModel(&router->router(), scope);
    ASSERT_NE(
        harness.load(kivoraQml("Shell/AppShell.qml"), {{"navigation", QVariant::fromValue<QObject*>(navigation)}}),
        nullptr);
    harness.settle();
    auto* root = harness.window().contentItem();
    auto prefs = scope->container().read(appPrefsProvider);

    auto* amounts = findItem(root, "topBarAmounts");
    ASSERT_NE(amounts, nullptr);
    // The tip names what the next click does, while selected tells the present state: unselected
    // goes with "Hide amounts", selected with "Show amounts". Reading it through a lambda fetches
    // the current text each time.
    auto tooltip = [amounts] { return amounts->property("tip").toString(); };
    EXPECT_FALSE(amounts->property("selected").toBool());
    EXPECT_EQ(tooltip(), "Hide amounts");
    harness.click(amounts);
    harness.settle();
    EXPECT_TRUE(amounts->property("selected").toBool());
    EXPECT_EQ(tooltip(), "Show amounts");
    EXPECT_EQ(prefs->getBool("hide_home_amounts_7"), std::optional<bool>(true));
    harness.click(amounts);
    harness.settle();
    EXPECT_FALSE(amounts->property("selected").toBool());
    // Showing the amounts again stores false. A removed key would read as an empty optional and
    // fail here.
    EXPECT_EQ(prefs->getBool("hide_home_amounts_7"), std::optional<bool>(false));

    auto* menu = harness.root()->findChild<QObject*>("accountMenu");  // a popup, not an item of the tree
    ASSERT_NE(menu, nullptr);
    // One full round: open by the button, click the entry, expect the menu gone. A popup's opened
    // turns true only when it has finished opening, and its visible stays true until it has
    // finished closing, so the two checks cover both transitions.
    auto choose = [&](const char* entry) {
        harness.click(findItem(root, "accountMenuButton"));
        harness.settle();
        EXPECT_TRUE(menu->property("opened").toBool()) << entry;
        harness.click(findItem(root, entry));
        harness.settle();
        EXPECT_FALSE(menu->property("visible").toBool()) << entry;
    };
    choose("accountMenu_settings");
    EXPECT_EQ(router->router().currentBranch(), 3);
    // Taken after the settings entry has moved the router, as the location that the sign-out entry
    // must leave alone.
    const QString settingsTab = router->router().currentLocation();
    choose("accountMenu_signOut");
    EXPECT_EQ(*signOuts, 1);
    EXPECT_EQ(router->router().currentLocation(), settingsTab);  // nothing else happens until the user confirms
    choose("accountMenu_editProfile");
    EXPECT_EQ(router->router().currentLocation(), "/profile/edit");
    // The signed-in user's account type under the name.
    QQuickItem* typeLabel = findItem(root, "accountTypeLabel");
    EXPECT_TRUE(typeLabel->isVisible());
    EXPECT_FALSE(typeLabel->property("text").toString().isEmpty());
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

// At 800 wide the shell has a bottom bar in place of the sidebar. The test goes from a shortcut
// that must do nothing, through the badges' shown and spoken text, to moving along the bar and
// pressing it by keyboard.
TEST(CompactShell, CtrlDigitsDoNothingBadgesShowNinePlusAndTheBarTakesTheKeyboard) {
    LoadedFixture f("AppShell", 800);
    ASSERT_NE(f.root, nullptr);
    f.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
    // The fixture starts on branch 1, so a shortcut still at work here would show as branch 3.
    f.harness.key(Qt::Key_4, Qt::ControlModifier);
    f.harness.settle();
    EXPECT_EQ(routerOf(f).currentBranch(), 1);

    auto* debts = f.find("navTab_1");
    ASSERT_NE(debts, nullptr);
    // U+2066 and U+2069 open and close a left-to-right isolate, which keeps the plus after the
    // digit inside right-to-left text. The bubble stops at 9+, while the spoken name below gives
    // the true count, 12.
    EXPECT_EQ(findItem(debts, "countBadgeText")->property("text").toString(), "\u20669+\u2069");
    EXPECT_EQ(debts->property("spokenName").toString(), "Debts, 12 items waiting for you");
    auto* friends = f.find("navTab_2");
    EXPECT_EQ(findItem(friends, "countBadgeText")->property("text").toString(), "\u20663\u2069");
    // The home tab has its badge item too, only hidden, so visibility is what gets checked and not
    // a null result.
    EXPECT_FALSE(findItem(f.find("navTab_0"), "navBadge")->isVisible());

    f.harness.click(f.find("navTab_3"));
    EXPECT_EQ(routerOf(f).currentBranch(), 3);

    // The bar in the keyboard's order, the raised button in the middle; Enter presses it.
    QStringList order;
    // Five presses must give five different names. focusedName reports the nearest named ancestor,
    // so a second focus stop inside one button would show up as a repeated name.
    for (int i = 0; i < 5; ++i) {
        f.harness.key(Qt::Key_Tab);
        order << focusedName(f.harness.window());
    }
    EXPECT_EQ(order, QStringList({"navTab_0", "navTab_1", "navNewDebt", "navTab_2", "navTab_3"}));
    f.find("navTab_2")->forceActiveFocus(Qt::TabFocusReason);
    f.harness.key(Qt::Key_Space);
    f.harness.settle();
    EXPECT_EQ(routerOf(f).currentBranch(), 2);
    f.find("navNewDebt")->forceActiveFocus(Qt::TabFocusReason);
    f.harness.key(Qt::Key_Return);
    f.harness.settle();
    EXPECT_EQ(routerOf(f).currentLocation(), "/debts/new");
}

// Loads every sheet once on each side of the layout limit. Checking a marked and an unmarked
// choice together catches a sheet that marks nothing as well as one that marks everything.
TEST(SettingsSheets, EachOpensAsADialogOrABottomSheetWithTheCurrentChoiceMarked) {
    const struct {
        const char* fixture;
        const char* sheet;
        const char* marked;
        const char* unmarked;
    } cases[] = {{"LanguageSheet", "languageSheet", "language_en", "language_ckb"},
                 {"NumeralsSheet", "numeralsSheet", "numerals_western", "numerals_eastern"},
                 {"ThemeSheet", "themeSheet", "theme_system", "theme_dark"},
                 {"CurrencySheet", "currencySheet", "currency_IQD", "currency_USD"}};
    for (const auto& c : cases) {
        // The two widths next to the limit: 899 must still give a bottomSheet, 900 already a
        // sheetDialog.
        for (int width : {899, 900}) {
            LoadedFixture f(c.fixture, width);
            std::string where = std::string(c.fixture) + " " + std::to_string(width);
            ASSERT_NE(f.root, nullptr) << where;
            auto* sheet = f.find(c.sheet);
            ASSERT_NE(sheet, nullptr) << where;
            EXPECT_NE(f.find(width >= 900 ? "sheetDialog" : "bottomSheet"), nullptr) << where;
            EXPECT_TRUE(f.find(c.marked)->property("selected").toBool()) << where;
            EXPECT_FALSE(f.find(c.unmarked)->property("selected").toBool()) << where;
            EXPECT_TRUE(f.harness.warnings().isEmpty()) << where << f.harness.warnings().join("\n").toStdString();
        }
    }
}

// Measures the frame and the content as scene rectangles and compares their edges. One sheet's
// height is not assumed anywhere, so the same numbers serve for both sheets.
TEST(SheetHost, SheetsFitTheirContentWithItsPaddingOnTheRaisedSurface) {
    const struct {
        const char* fixture;
        const char* sheet;
    } cases[] = {{"ThemeSheet", "themeSheet"}, {"SalaryDaySheet", "salaryDaySheet"}};
    for (const auto& c : cases) {
        for (int width : {800, 1280}) {
            LoadedFixture f(c.fixture, width);
            const std::string where = std::string(c.fixture) + " " + std::to_string(width);
            ASSERT_NE(f.root, nullptr) << where;
            // The same limit as in the test above: 800 takes the bottom sheet's numbers, 1280 the
            // dialog's.
            const bool desktop = width >= 900;
            auto* panel = f.find(desktop ? "sheetDialog" : "bottomSheet");
            auto* content = f.find(c.sheet);
            ASSERT_TRUE(panel && content) << where;
            // Both rectangles are in scene coordinates, so edges of items with different parents
            // can be subtracted to give the padding.
            const QRectF p(panel->mapToScene({0, 0}), panel->size());
            const QRectF b(content->mapToScene({0, 0}), content->size());
            if (desktop) {
                EXPECT_EQ(p.width(), 560) << where;
                // Half the window's height of 800: the dialog is centred vertically however tall
                // its content is.
                EXPECT_EQ(p.center().y(), 400) << where;
                EXPECT_EQ(b.top() - p.top(), 24) << where;
                EXPECT_EQ(b.left() - p.left(), 24) << where;
                EXPECT_EQ(p.bottom() - b.bottom(), 24) << where;
            } else {
                // At most 640 wide, centred, on the window's bottom edge; the handle's 48 above the content.
                EXPECT_EQ(p.width(), 640) << where;
                // (800 - 640) / 2 = 80, so the left edge shows that the sheet is centred.
                EXPECT_EQ(p.left(), 80) << where;
                EXPECT_EQ(p.bottom(), 800) << where;
                EXPECT_EQ(b.top() - p.top(), 48) << where;
                EXPECT_EQ(b.left() - p.left(), 16) << where;
                EXPECT_EQ(p.bottom() - b.bottom(), 16) << where;
            }
            // LoadedFixture is given no theme here and so uses the light one, where this surface
            // is expected to be plain white.
            EXPECT_EQ(findItem(panel, "sheetBackground")->property("color").value<QColor>(), QColor(Qt::white))
                << where;
        }
    }
}

// Drags twice on the same sheet, first too short a way and then far enough. The order matters, as
// the second drag takes the sheet away.
TEST(SheetHost, ABottomSheetDraggedDownByItsHandleFarEnoughIsDismissed) {
    LoadedFixture f("ThemeSheet", 800);
    ASSERT_NE(f.root, nullptr);
    auto* panel = f.find("bottomSheet");
    ASSERT_NE(panel, nullptr);
    QWindow* window = &f.harness.window();
    auto drag = [&](int distance) {
        // Mapped anew for every drag, from a point just inside the handle, so the press follows
        // the handle wherever the sheet is at that moment.
        const QPoint start = f.find("sheetHandle")->mapToScene({18, 2}).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // The pointer travels in steps of 10 instead of jumping. A drag of 40 moves to 10, 20, 30
        // and 40; a distance of 155 would move as far as 150 and be released at 155.
        for (int dy = 10; dy <= distance; dy += 10) QTest::mouseMove(window, start + QPoint(0, dy));
        QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(0, distance));
        f.harness.settle();
    };
    const qreal top = panel->y();
    drag(40);  // a short drag springs back
    // Comes before panel is used again, since the pointer is good only while the sheet still
    // exists.
    ASSERT_NE(f.find("bottomSheet"), nullptr);
    EXPECT_EQ(panel->y(), top);
    // Half of the sheet's own height, so the distance grows with the content instead of being a
    // fixed number.
    drag(int(panel->height() / 2));
    f.harness.settle();
    // Asks by name and not through panel, which may point to a destroyed item by now.
    EXPECT_EQ(f.find("bottomSheet"), nullptr);
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

// Checks the grid in a left-to-right and a right-to-left language, with the same eastern digits
// expected in both: they follow the numerals choice, not the language.
TEST(SalaryDayGrid, SevenToARowFromTheStartSideInTheChosenDigits) {
    for (QString language : {"en", "ar"}) {
        LoadedFixture f("SalaryDaySheetEastern", 1280, language);
        ASSERT_NE(f.root, nullptr);
        auto* grid = f.find("salaryDayGrid");
        auto* one = f.find("day_1");
        auto* seven = f.find("day_7");
        auto* eight = f.find("day_8");
        ASSERT_TRUE(grid && one && seven && eight);
        // (width - 24) / 7: seven circles and six gaps of 4 fill the row.
        EXPECT_NEAR(one->width(), (grid->width() - 24) / 7, 0.01);
        // Days 1 and 7 at one height and day 8 lower down make the rows exactly seven long.
        EXPECT_NEAR(one->y(), seven->y(), 0.01);
        EXPECT_GT(eight->y(), one->y());
        const bool rtl = language != "en";
        // In English day 1 lies left of day 7, so the comparison is false, as rtl is. In Arabic
        // both turn true.
        EXPECT_EQ(one->x() > seven->x(), rtl) << language.toStdString();
        EXPECT_TRUE(f.find("day_25")->property("selected").toBool());  // the signed-in user's day
        EXPECT_EQ(findItem(f.find("day_25"), "dayCircle")->property("color").value<QColor>(),
                  QColor::fromRgba(0xFF003C67));
        auto* label = findItem(f.find("day_25"), "dayLabel");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("text").toString(), QString::fromUtf8("٢٥"));
    }
}

// Compares sizes and scene positions in English and in Kurdish, first for the compact shell, then
// for the desktop shell with its sidebar expanded and collapsed. Sizes must be equal in both
// languages, while horizontal positions mirror.
TEST(ShellGeometry, BarPillButtonAndSidebarSizesMirrorRightToLeft) {
    for (QString language : {"en", "ckb"}) {
        const bool rtl = language != "en";
        const std::string where = language.toStdString();
        {
            LoadedFixture f("AppShell", 800, language);
            ASSERT_NE(f.root, nullptr) << where;
            auto* bar = f.find("mainNavBar");
            EXPECT_EQ(bar->height(), 72) << where;
            // The bar fills the window's last 72, from 728 to 800.
            EXPECT_EQ(bar->mapToScene({0, 0}).y(), 800 - 72) << where;
            auto* pill = findItem(f.find("navTab_1"), "navPill");
            EXPECT_EQ(pill->size(), QSizeF(56, 32)) << where;
            // The badge on the icon's top end corner: 6 above it, reaching only 6 into the icon from its end.
            auto* icon = findItem(f.find("navTab_1"), "navIcon");
            auto* badge = findItem(f.find("navTab_1"), "navBadge");
            const QRectF i(icon->mapToScene({0, 0}), icon->size());
            const QRectF b(badge->mapToScene({0, 0}), badge->size());
            EXPECT_EQ(b.top(), i.top() - 6) << where;
            // The end corner is the icon's right one in English and its left one in Kurdish, so
            // the badge's near edge is measured from the opposite side.
            if (rtl) EXPECT_EQ(b.right(), i.left() + 6) << where;
            else EXPECT_EQ(b.left(), i.right() - 6) << where;
            auto* circle = f.find("newDebtCircle");
            EXPECT_EQ(circle->size(), QSizeF(56, 56)) << where;
            // 800 - 72 - 18 = 710, so the circle stands out 18 above the bar; being 56 high it
            // ends at 766, still within the bar.
            EXPECT_EQ(circle->mapToScene({0, 0}).y(), 800 - 72 - 18) << where;
            // Home is the first slot from the start side.
            const qreal home = f.find("navTab_0")->mapToScene({0, 0}).x();
            const qreal settings = f.find("navTab_3")->mapToScene({0, 0}).x();
            EXPECT_EQ(home > settings, rtl) << where;
        }
        for (bool collapsed : {false, true}) {
            LoadedFixture f(collapsed ? "AppShellCollapsed" : "AppShell", 1280, language);
            ASSERT_NE(f.root, nullptr) << where;
            auto* sidebar = f.find("desktopSidebar");
            EXPECT_EQ(sidebar->width(), collapsed ? 76 : 248) << where;
            // Expanded and right to left, the sidebar starts at 1280 - 248 = 1032 and the pages
            // take 0 to 1032. Collapsed, it starts at 1204. Left to right, the sidebar starts at 0
            // and the pages start where it ends.
            EXPECT_EQ(sidebar->mapToScene({0, 0}).x(), rtl ? 1280 - sidebar->width() : 0) << where;
            EXPECT_EQ(f.find("desktopTopBar")->height(), 64) << where;
            auto* content = f.find("shellContent");
            // Meeting the same item in a search that starts at the banner proves that the pages
            // are its descendants and not its siblings.
            EXPECT_EQ(findItem(f.find("deletionBanner"), "shellContent"), content)
                << where;  // the banner wraps the pages
            EXPECT_EQ(content->width(), 1280 - sidebar->width()) << where;
            EXPECT_EQ(content->mapToScene({0, 0}).x(), rtl ? 0 : sidebar->width()) << where;
            // The debts badge: on the icon when collapsed, at the row's end when expanded; never both.
            auto* row = f.find("sideTab_1");
            EXPECT_EQ(findItem(row, "sideTabIconBadge")->isVisible(), collapsed) << where;
            EXPECT_EQ(findItem(row, "sideTabBadge")->isVisible(), !collapsed) << where;
            EXPECT_TRUE(f.harness.warnings().isEmpty()) << where << f.harness.warnings().join("\n").toStdString();
        }
    }
}

// One long session in a single window, each step building on the text and location left by the one
// before. The search sources are replaced by tasks that answer at once, so the only wait is the
// pause after typing, and the test's clock controls that.
TEST(DesktopSearchBox, TypedQueryShowsBothSidesEscapeEmptiesAClickOutsideKeepsTheText) {
    // Made before the harness and the scope, so the pause before a search passes when the test
    // advances the clock and not with real time.
    fw::ManualClock clock(fw::Instant::systemNow());
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
    DesktopSearchSources sources;
    // The title repeats the query, which lets the test see what text was searched for. The id
    // holds a slash on purpose, to test how it is encoded in a path.
    sources.debts = [](QString q) -> QCoro::Task<QVariantList> {
        co_return QVariantList{QVariantMap{{"id", "d/1"}, {"title", "Rent for " + q}, {"subtitle", "Karwan Ali"}}};
    };
    sources.people = [](QString) -> QCoro::Task<QVariantList> {
        co_return QVariantList{QVariantMap{{"username", "karwan"}, {"name", "Karwan Ali"}}};
    };
    auto* scope = new FixtureScope(context, {desktopSearchSourcesProvider.overrideWithValue(sources)});
    scope->signIn(fixtureUser());
    auto router = scope->container().read(routerProvider);
    auto* navigation = new fw::NavigationModel(&router->router(), scope);
    ASSERT_NE(
        harness.load(kivoraQml("Shell/AppShell.qml"), {{"navigation", QVariant::fromValue<QObject*>(navigation)}}),
        nullptr);
    harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    auto* root = harness.window().contentItem();
    auto* panel = findItem(root, "desktopSearchResults");
    ASSERT_NE(panel, nullptr);

    harness.key(Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(&harness.window(), 'r');
    // The whole pause goes by after the single letter, so it is the query's length and not the
    // time that keeps the panel closed.
    clock.advance(std::chrono::milliseconds(300));
    harness.settle();
    EXPECT_FALSE(panel->isVisible());  // one character: no panel
    QTest::keyClick(&harness.window(), 'e');
    harness.settle();
    EXPECT_FALSE(panel->isVisible());  // inside the pause
    // 299 ms and then 1 more set the limit at exactly 300 ms after the last key.
    clock.advance(std::chrono::milliseconds(299));
    harness.settle();
    EXPECT_FALSE(panel->isVisible());
    clock.advance(std::chrono::milliseconds(1));
    harness.settle();
    EXPECT_TRUE(panel->isVisible());
    // 4 below the box's bottom-left corner.
    const QPointF corner = findItem(root, "desktopSearch")->mapToScene({0, 44});
    // The box is taken to be 44 high, so the panel starts 48 below its top and level with its left
    // edge.
    EXPECT_EQ(panel->mapToScene({0, 0}), corner + QPointF(0, 4));

    harness.click(findItem(root, "topBarTitle"));  // outside: hidden, the text stays
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(findItem(root, "desktopSearchInput")->property("text").toString(), "re");

    // Typing goes on from the text that was kept, so the n makes it "ren" and the panel opens
    // again after another full pause.
    harness.click(findItem(root, "desktopSearchInput"));
    QTest::keyClick(&harness.window(), 'n');
    clock.advance(std::chrono::milliseconds(300));
    harness.settle();
    ASSERT_TRUE(panel->isVisible());
    // Unlike the click outside, Escape closes the panel and empties the box as well, so the word
    // typed next starts from nothing.
    harness.key(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(findItem(root, "desktopSearchInput")->property("text").toString(), "");

    // A chosen result opens its page through the path builders, the id encoded as one segment.
    for (char ch : std::string("rent")) QTest::keyClick(&harness.window(), ch);
    clock.advance(std::chrono::milliseconds(300));
    harness.settle();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(findItem(root, "searchDebt_0")->property("title").toString(), "Rent for rent");
    EXPECT_EQ(findItem(root, "searchDebt_0")->property("text").toString(), "Rent for rent, Karwan Ali");
    EXPECT_EQ(findItem(root, "searchPerson_0")->property("initial").toString(), "K");
    // Everyone the user search found, not only friends.
    EXPECT_EQ(findItem(root, "searchPeopleHeading")->property("text").toString(), "People");
    // Down reaches the debt, Down the person, Up back to the debt; Enter opens it.
    harness.key(Qt::Key_Down);
    harness.key(Qt::Key_Down);
    EXPECT_TRUE(findItem(root, "searchPerson_0")->property("highlighted").toBool());
    harness.key(Qt::Key_Down);  // the last row stays
    EXPECT_TRUE(findItem(root, "searchPerson_0")->property("highlighted").toBool());
    harness.key(Qt::Key_Up);
    EXPECT_TRUE(findItem(root, "searchDebt_0")->property("highlighted").toBool());
    EXPECT_FALSE(findItem(root, "searchPerson_0")->property("highlighted").toBool());
    harness.key(Qt::Key_Return);
    harness.settle();
    EXPECT_EQ(findItem(root, "desktopSearchInput")->property("text").toString(), "");
    EXPECT_EQ(router->router().currentLocation(), Routes::debt("d/1"));
    // Repeats the check with the path spelled out. Against the path builder alone, a slash left as
    // it is could go unnoticed, since both sides might carry it; here it has to be %2F, which
    // keeps d/1 in one segment.
    EXPECT_EQ(router->router().currentLocation(), "/debts/d%2F1");
    EXPECT_FALSE(panel->isVisible());

    // A click on a person opens the profile, the name's initial on its avatar.
    router->router().goBranch(0);
    harness.click(findItem(root, "desktopSearchInput"));
    for (char ch : std::string("ka")) QTest::keyClick(&harness.window(), ch);
    clock.advance(std::chrono::milliseconds(300));
    harness.settle();
    ASSERT_TRUE(panel->isVisible());
    harness.click(findItem(root, "searchPerson_0"));
    harness.settle();
    EXPECT_EQ(router->router().currentLocation(), Routes::userProfile("karwan"));
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

// Goes through both themes and both directions, since the ring's colour depends on the theme and
// the badge's side on the language. Collapsed and expanded sidebars are loaded in blocks of their
// own, so one fixture is destroyed before the next is made.
TEST(ShellBadges, BadgesLeaveTheIconsVisibleAndRingInTheRowsOwnColour) {
    for (bool dark : {false, true}) {
        for (QString language : {"en", "ar"}) {
            const std::string where = language.toStdString() + (dark ? " dark" : " light");
            {
                LoadedFixture f("AppShellCollapsed", 1280, language, dark);
                ASSERT_NE(f.root, nullptr) << where;
                auto* row = f.find("sideTab_1");
                auto* badge = findItem(row, "sideTabIconBadge");
                const QRectF b = sceneRect(badge);
                const QRectF sidebar = sceneRect(f.find("desktopSidebar"));
                EXPECT_TRUE(sidebar.contains(b)) << where;  // never cut off by the rail
                // The row's icon is its first text; at most 6 of its width lie under the badge.
                QQuickItem* icon = nullptr;
                // Compares the class by name through the meta-object, which avoids Qt's private
                // header for QQuickText. The order of the row's children matters: a text placed
                // ahead of the icon would be measured in its stead.
                for (QQuickItem* child : row->childItems())
                    if (child->inherits("QQuickText")) {
                        icon = child;
                        break;
                    }
                ASSERT_NE(icon, nullptr) << where;
                // The extra 0.01 allows for rounding in the scene coordinates.
                EXPECT_LE(b.intersected(sceneRect(icon)).width(), 6.01) << where;
                // A rectangle's border is a grouped property: reading it gives an object, and the
                // colour is then read from that object.
                EXPECT_EQ(findItem(badge, "countBadge")->property("border").value<QObject*>()->property("color"),
                          row->property("rowColor"))
                    << where;
            }
            {
                LoadedFixture f("AppShell", 1280, language, dark);
                ASSERT_NE(f.root, nullptr) << where;
                // The selected debts row: its badge's ring is the row's colour, not the page's surface.
                auto* row = f.find("sideTab_1");
                // The fixture starts on the debts tab, which is what makes this the selected row,
                // with a fill to compare the ring with.
                ASSERT_TRUE(row->property("selected").toBool());
                auto* bubble = findItem(findItem(row, "sideTabBadge"), "countBadge");
                EXPECT_EQ(bubble->property("border").value<QObject*>()->property("color").value<QColor>(),
                          row->property("fill").value<QColor>())
                    << where;
                // The friends row is not selected, so its ring has to match the sidebar behind it.
                auto* unselected = findItem(findItem(f.find("sideTab_2"), "sideTabBadge"), "countBadge");
                EXPECT_EQ(unselected->property("border").value<QObject*>()->property("color").value<QColor>(),
                          f.find("desktopSidebar")->property("color").value<QColor>())
                    << where;
                EXPECT_TRUE(f.harness.warnings().isEmpty()) << where << f.harness.warnings().join("\n").toStdString();
            }
        }
    }
}

// Walks the whole focus order with Tab and then presses single controls, each given the focus
// directly so that the result does not depend on the walk.
TEST(DesktopShell, TabReachesEveryControlInOrderAndEnterOrSpacePressesIt) {
    LoadedFixture f("AppShell", 1280);
    ASSERT_NE(f.root, nullptr);
    f.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
    QStringList order;
    // There are eleven stops. Presses 12 and 13 land on the first two again, which shows that the
    // order goes round.
    for (int i = 0; i < 13; ++i) {
        f.harness.key(Qt::Key_Tab);
        order << focusedName(f.harness.window());
    }
    EXPECT_EQ(order, QStringList({"sidebarToggle", "sidebarNewDebt", "sideTab_0", "sideTab_1", "sideTab_2", "sideTab_3",
                                  "accountMenuButton", "desktopSearchInput", "topBarQr", "topBarAmounts",
                                  "topBarNotifications", "sidebarToggle", "sidebarNewDebt"}));
    // The walk ended on sidebarNewDebt, so one step back is sidebarToggle.
    f.harness.key(Qt::Key_Backtab);
    EXPECT_EQ(focusedName(f.harness.window()), "sidebarToggle");
    // The keyboard's control wears the focus ring; a clicked one does not.
    EXPECT_TRUE(f.find("sidebarToggle")->property("visualFocus").toBool());

    fw::Router& router = routerOf(f);
    // Key_Return is the main Enter key and Key_Enter the keypad's. From branch 1 the rows lead to
    // 2, 0 and 3, so a key that did nothing would leave the wrong branch.
    const struct {
        const char* control;
        Qt::Key key;
        int branch;
    } presses[] = {{"sideTab_2", Qt::Key_Return, 2}, {"sideTab_0", Qt::Key_Space, 0}, {"sideTab_3", Qt::Key_Enter, 3}};
    for (const auto& p : presses) {
        f.find(p.control)->forceActiveFocus(Qt::TabFocusReason);
        f.harness.key(p.key);
        f.harness.settle();
        EXPECT_EQ(router.currentBranch(), p.branch) << p.control;
    }
    f.find("topBarNotifications")->forceActiveFocus(Qt::TabFocusReason);
    f.harness.key(Qt::Key_Space);
    f.harness.settle();
    EXPECT_EQ(router.currentLocation(), "/notifications");
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

// The account footer shows the signed-in user's own picture (over the demo service's TLS, as other people's
// pictures come), with the business mark for a business account; without a picture, the initials.
TEST(DesktopShell, TheAccountFooterShowsTheUsersOwnPicture) {
    const auto* certificate = fake_api::loopbackCertificate();
    if (!certificate) GTEST_SKIP() << "no TLS backend or no openssl";
    fake_api::FakeApiServer server;
    fake_api::ProductApi product(server);
    ASSERT_TRUE(server.startTls(certificate->certificate, certificate->key));
    server.setLimits(20, 60000);
    product.auth().addDemoAccounts(server.origin());
    // Read from the demo account itself, so the address given to the signed-in user is one that
    // this server made.
    const QString own = QString::fromStdString(product.auth().user(1).value()["avatar_url"].get<std::string>());

    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "with a picture" : "without one");
        QObject owner;
        // A new directory for each pass, so the picture has to be fetched and cannot come from an
        // earlier pass.
        QTemporaryDir cache;
        QmlHarness harness(QSize(1280, 800));
        // Swaps the provider under this id for one that trusts the loopback certificate. It has to
        // happen before the shell is loaded, as its pictures are asked for through the engine; the
        // engine takes ownership of the new provider.
        harness.engine().removeImageProvider(QString::fromLatin1(NetworkImageProvider::kId));
        harness.engine().addImageProvider(QString::fromLatin1(NetworkImageProvider::kId),
                                          new NetworkImageProvider(std::make_shared<NetworkImages>(
                                              cache.path(), certificate->trustFor(server.origin()))));
        FixtureContext context{"ckb", false, 1280, &owner, &harness.engine()};
        auto* scope = new FixtureScope(context);
        User user = fixtureUser();
        if (withPicture) user.avatarUrl = own;
        // Set in both passes, so the business mark is expected beside the initials as well as on
        // the picture.
        user.accountType = AccountType::business;
        scope->signIn(user);
        auto* navigation = new fw::NavigationModel(&scope->container().read(routerProvider)->router(), scope);
        ASSERT_NE(
            harness.load(kivoraQml("Shell/AppShell.qml"), {{"navigation", QVariant::fromValue<QObject*>(navigation)}}),
            nullptr);
        harness.settle();
        QQuickItem* avatar = findItem(harness.window().contentItem(), "accountAvatar");
        ASSERT_NE(avatar, nullptr);
        QQuickItem* picture = findItem(avatar, "avatarPicture");
        EXPECT_TRUE(findItem(avatar, "userAvatarBadge")->isVisible());
        EXPECT_EQ(avatar->width(), 36);
        if (withPicture) {
            // The picture comes over a real connection, so this runs the event loop for up to 10
            // seconds until it is there, where settling once might be too early.
            ASSERT_TRUE(QTest::qWaitFor([&] { return picture->property("status").toInt() == 1; }, 10000));  // Ready
            EXPECT_EQ(server.requests().constLast().rawPath, "/media/avatars/shilan.jpg");
        } else {
            EXPECT_FALSE(picture->isVisible());
            EXPECT_EQ(findItem(avatar, "avatarInitials")->property("text").toString(), "SA");
        }
        EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
    }
}

// Opens the menu three times from the focused button: to close it with Escape, to choose settings
// with Return, and to sign out with Space. Opening it anew puts the arrows back at the start of
// the list each time.
TEST(DesktopShell, TheAccountMenuOpensFromTheKeyboardMovesWithArrowsAndClosesOnEscape) {
    QObject owner;
    QmlHarness harness(QSize(1280, 800));
    FixtureContext context{"en", false, 1280, &owner, &harness.engine()};
    auto signOuts = std::make_shared<int>(0);
    const ConfirmSignOutAction counting = [signOuts](QObject*, fw::ProviderContainer&, bool) -> QCoro::Task<void> {
        ++*signOuts;
        co_return;
    };
    auto* scope = new FixtureScope(context, {confirmSignOutProvider.overrideWithValue(counting)});
    scope->signIn(fixtureUser());
    auto router = scope->container().read(routerProvider);
    auto* navigation = new fw::NavigationModel(&router->router(), scope);
    ASSERT_NE(
        harness.load(kivoraQml("Shell/AppShell.qml"), {{"navigation", QVariant::fromValue<QObject*>(navigation)}}),
        nullptr);
    harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    auto* root = harness.window().contentItem();
    auto* menu = harness.root()->findChild<QObject*>("accountMenu");
    auto* button = findItem(root, "accountMenuButton");
    ASSERT_TRUE(menu && button);

    auto openMenu = [&] {
        // Focus is given afresh on every call, since a chosen entry may have left it elsewhere.
        button->forceActiveFocus(Qt::TabFocusReason);
        harness.key(Qt::Key_Return);
        harness.settle();
        EXPECT_TRUE(menu->property("opened").toBool());
    };
    openMenu();
    harness.key(Qt::Key_Escape);
    harness.settle();
    EXPECT_FALSE(menu->property("visible").toBool());
    EXPECT_EQ(focusedName(harness.window()), "accountMenuButton");  // the keyboard goes back to the button
    // Escape must not choose anything, so the router is still on the branch it began with, 0 in
    // this scope.
    EXPECT_EQ(router->router().currentBranch(), 0);

    // Down, Down: the second entry; Up goes back; the divider is skipped on the way to signing out.
    openMenu();
    harness.key(Qt::Key_Down);
    harness.key(Qt::Key_Down);
    EXPECT_EQ(focusedName(harness.window()), "accountMenu_settings");
    harness.key(Qt::Key_Up);
    EXPECT_EQ(focusedName(harness.window()), "accountMenu_editProfile");
    // Up has left editProfile focused, so this Down is on settings again and Return opens branch
    // 3.
    harness.key(Qt::Key_Down);
    harness.key(Qt::Key_Return);
    harness.settle();
    EXPECT_FALSE(menu->property("visible").toBool());
    EXPECT_EQ(router->router().currentBranch(), 3);

    openMenu();
    // The three steps are editProfile, settings and signOut; a divider that took the focus would
    // use up the third.
    for (int i = 0; i < 3; ++i) harness.key(Qt::Key_Down);
    EXPECT_EQ(focusedName(harness.window()), "accountMenu_signOut");
    harness.key(Qt::Key_Space);
    harness.settle();
    EXPECT_EQ(*signOuts, 1);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

// Each layout's frame is made the first time the shell is laid out in it, and no part of it is made hidden.
TEST(AppShell, MakesTheFrameOfTheLayoutItIsLaidOutInAndTheOtherOneOnlyOnceResized) {
    // Counts every item of that name, hidden ones too, where a plain search would return one match
    // and keep a duplicate from showing.
    auto named = [](QQuickItem* root, const QString& name) {
        int count = 0;
        // A std::function, because the lambda has to call itself by name for the children.
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (item->objectName() == name) ++count;
            for (QQuickItem* child : item->childItems()) visit(child);
        };
        visit(root);
        return count;
    };
    LoadedFixture f("AppShell", 800);
    ASSERT_NE(f.root, nullptr);
    QQuickItem* content = f.harness.window().contentItem();
    EXPECT_EQ(f.find("desktopShell"), nullptr);
    EXPECT_EQ(named(content, "navNewDebt"), 1);  // the raised button of the middle slot alone
    EXPECT_TRUE(f.find("navNewDebt")->isVisible());

    f.harness.resize(QSize(1280, 800));
    ASSERT_NE(f.find("desktopShell"), nullptr);
    EXPECT_TRUE(f.find("desktopShell")->isVisible());
    // The compact bar is hidden and not destroyed, so after the first resize both frames exist and
    // visibility is what tells them apart.
    EXPECT_FALSE(f.find("mainNavBar")->isVisible());
    // The pages sit beside the sidebar.
    EXPECT_EQ(sceneRect(f.find("shellContent")).left(), sceneRect(f.find("desktopSidebar")).right());

    f.harness.resize(QSize(800, 800));
    EXPECT_FALSE(f.find("desktopShell")->isVisible());
    EXPECT_TRUE(f.find("mainNavBar")->isVisible());
    // With the sidebar gone from view the pages must take back its space and start at the window's
    // edge.
    EXPECT_EQ(sceneRect(f.find("shellContent")).left(), 0);
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

// Changes the numerals and then the language of a shell that is already shown, and reads the
// labels again from the same window, so it covers updating and not just the first display.
TEST(ShellBadges, ADigitOrLanguageChangeWhileShownReshapesTheBadgesAndRelabelsTheTabs) {
    LoadedFixture f("AppShell", 800, "ar");
    ASSERT_NE(f.root, nullptr);
    // The scope the shown shell was loaded with: settings changed in its container are the ones
    // the shell follows.
    auto* scope = f.owner.findChild<FixtureScope*>();
    auto text = [&](const char* tab) { return findItem(f.find(tab), "countBadgeText")->property("text").toString(); };
    EXPECT_EQ(text("navTab_2"), "\u20663\u2069");
    testing_support::runTask(scope->container().read(numeralsSettingProvider.notifier())->set(Numerals::eastern));
    f.harness.settle();
    EXPECT_EQ(text("navTab_2"), QString::fromUtf8("\u2066٣\u2069"));
    // Only the digit changes shape; the limit of 9, the plus and the isolates stay as they were.
    EXPECT_EQ(text("navTab_1"), QString::fromUtf8("\u2066٩+\u2069"));
    testing_support::runTask(scope->container().read(languageProvider.notifier())->set(AppLanguage::en));
    f.harness.settle();
    // The phrase turns English while the digit stays eastern: changing the language does not reset
    // the numerals chosen before.
    EXPECT_EQ(f.find("navTab_2")->property("spokenName").toString(), QString::fromUtf8("Friends, New requests: ٣"));
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}
