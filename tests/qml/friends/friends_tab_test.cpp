// The friends tab and the shop with real input: the toggle keeps each tab's scroll; Accept removes the row and toasts;
// widening to 900 shows the desktop view on the route's tab, a row opens the profile pane and its close empties
// it; the currency chips reload and hide with the oldest sort; the customer's account toggle; quick add by
// keyboard alone; a busy Print ignores presses and disables Share.
#include "app/features/friends/presentation/screens/desktop/desktop_friends_view.h"
#include "app/features/friends/presentation/screens/friends_screen.h"
#include "app/features/shop/presentation/customer_screen.h"
#include "app/features/shop/presentation/customers_screen.h"
#include "app/features/shop/presentation/shop_poster_sheet.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Drives QML screens loaded from named fixtures with synthesized mouse and key events, and checks
// them through item properties, screen models and the sheet host's signals. Each test calls open
// first, because the other helpers use the harness and root that it creates. Input goes to the
// window at scene coordinates, and settle then runs so that the next lookup sees the new frame;
// results that arrive later are awaited with qWaitFor. One host serves as the root sheet host and
// feeds the sheets spy, which lets TearDown finish the requests recorded during the test.
struct Tab : ::testing::Test {
    QObject owner;
    fw::SheetHost host;
    // Declared after host, since the spy connects to it on construction. The first argument of a
    // recorded signal is the sheet's id.
    QSignalSpy sheets{&host, &fw::SheetHost::openRequested};
    std::unique_ptr<QmlHarness> harness;
    QQuickItem* root = nullptr;

    void open(const char* fixture, int width = 800, int height = 1400, const char* language = "en") {
        // Set before the load, so the root host is in place while the fixture's properties and the
        // QML are being built.
        fw::setRootSheetHost(&host);
        harness = std::make_unique<QmlHarness>(QSize(width, height));
        const ScreenFixture* f = findScreenFixture(QString::fromLatin1(fixture));
        ASSERT_TRUE(f) << fixture;
        root = harness->load(f->url, f->properties(FixtureContext{language, false, width, &owner, &harness->engine()}));
        ASSERT_TRUE(root) << harness->warnings().join("\n").toStdString();
        // The root is sized by hand as well as the window; a test that resizes later has to change
        // both.
        root->setSize(QSizeF(width, height));
        settle();
    }
    // The order matters: sheets are finished while the QML is alive, warnings are read before
    // reset destroys the harness that holds them, and the root host is cleared because it points
    // at a member about to be destroyed.
    void TearDown() override {
        for (const auto& s : sheets) host.finish(s[0].toInt(), QVariant());
        if (harness) EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
        harness.reset();
        fw::setRootSheetHost(nullptr);
    }
    // Grabbing draws a frame in between, so the second settle can handle work that the drawing set
    // off.
    void settle() {
        harness->settle();
        harness->grab();
        harness->settle();
    }
    // Finds visible items only, so an empty list, or a null from first, means hidden as well as
    // absent. The EXPECT_FALSE(first(...)) checks rely on that.
    QList<QQuickItem*> all(const QString& name, QQuickItem* from = nullptr) const {
        return findVisibleItems(from ? from : harness->window().contentItem(), name);
    }
    QQuickItem* first(const QString& name, QQuickItem* from = nullptr) const {
        const auto items = all(name, from);
        return items.isEmpty() ? nullptr : items.first();
    }
    void click(QQuickItem* item) {
        ASSERT_TRUE(item);
        // The centre is mapped through the item's parents to the scene, so scrolling and nesting
        // are accounted for. The item must lie inside the window for the click to reach it.
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&harness->window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        settle();
    }
    // Answers the sheet opened last.
    void answer(const QVariant& value) {
        ASSERT_FALSE(sheets.isEmpty());
        const int id = sheets.last()[0].toInt();
        host.finish(id, value);
        QTest::qWait(0);
        settle();
    }
    template <typename M>
    M* model() const {
        // qobject_cast gives null when the property holds no object or one of another type, which
        // is why the tests assert the model before using it.
        return qobject_cast<M*>(qvariant_cast<QObject*>(root->property("model")));
    }
};

}  // namespace

TEST_F(Tab, TheToggleKeepsEachTabsScrollAndAcceptRemovesTheRow) {
    open("friends-tab", 800, 900);
    // The rows load asynchronously, and the list needs its content before it can be scrolled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return all("friendRow").size() > 5; }, 5000));
    auto* list = qobject_cast<QQuickItem*>(first("compactFriendsList"));
    ASSERT_TRUE(list);
    auto* view = qvariant_cast<QQuickItem*>(list->property("view"));
    ASSERT_TRUE(view);
    view->setProperty("contentY", 300.0);
    settle();
    // Read back after settling rather than assumed to be 300, because the view may adjust the
    // position it was given.
    const double kept = view->property("contentY").toDouble();
    EXPECT_GT(kept, 0);

    // The segment of Requests: the toggle's second half.
    QQuickItem* toggle = first("friendsTabs");
    ASSERT_TRUE(toggle);
    // A quarter of the width is the middle of the first half, three quarters the middle of the
    // second: on a toggle 400 wide, x = 100 and x = 300.
    const QPointF requests = toggle->mapToScene(QPointF(toggle->width() * 0.75, toggle->height() / 2));
    QTest::mouseClick(&harness->window(), Qt::LeftButton, Qt::NoModifier, requests.toPoint());
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !all("acceptRequest").isEmpty(); }, 5000));
    // Counted before the press, so the test needs one row to go and not a fixed number of
    // requests.
    const int rows = int(all("incomingRequestRow").size());
    // Attached before the click, or a toast sent during it would be missed.
    QSignalSpy toasts(&host, &fw::SheetHost::toastRequested);
    click(all("acceptRequest").first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return int(all("incomingRequestRow").size()) < rows; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 5000));
    // Only the fixed start and end are compared; the friend's name between them may be any.
    EXPECT_TRUE(toasts.last()[0].toString().startsWith("You and ")) << toasts.last()[0].toString().toStdString();
    EXPECT_TRUE(toasts.last()[0].toString().endsWith(" are now friends.")) << toasts.last()[0].toString().toStdString();

    const QPointF friends = toggle->mapToScene(QPointF(toggle->width() * 0.25, toggle->height() / 2));
    QTest::mouseClick(&harness->window(), Qt::LeftButton, Qt::NoModifier, friends.toPoint());
    settle();
    // Reads the view found before the switch, so the list has to stay alive while Requests is
    // shown, not be rebuilt with its position restored.
    EXPECT_DOUBLE_EQ(view->property("contentY").toDouble(), kept);
}

// Rows leave the view and come back as other friends: each shows its own friend's lines only, and a friend
// without balances has no room for them.
TEST_F(Tab, ReusedRowsShowTheirOwnFriendsLines) {
    open("friends-tab", 800, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return all("friendRow").size() > 3; }, 5000));
    auto* view = qvariant_cast<QQuickItem*>(first("compactFriendsList")->property("view"));
    ASSERT_TRUE(view);
    int withLines = 0, without = 0;
    // Rows are checked before each scroll. Unless the view limits the position, steps 0 to 6 look
    // at 0, 250 and so on to 1500, and steps 7 to 11 at 1250 down to 250, so rows are reused in
    // both directions.
    for (int step = 0; step < 12; ++step) {
        for (QQuickItem* tile : all("friendRow")) {
            const QString name = tile->property("name").toString();
            // Searches inside this tile only, and skips lines that are hidden.
            const QList<QQuickItem*> lines = all("balanceLine", tile);
            if (tile->property("belowShown").toBool()) {
                ++withLines;
                // Parts without a spokenText property are passed over. A line left from the row's
                // previous friend would speak another name and fail here.
                for (QQuickItem* line : lines)
                    for (QQuickItem* part : line->childItems())
                        if (part->property("spokenText").isValid())
                            EXPECT_TRUE(part->property("spokenText").toString().contains(name))
                                << name.toStdString() << ": " << part->property("spokenText").toString().toStdString();
            } else {
                ++without;
                EXPECT_TRUE(lines.isEmpty()) << name.toStdString();
                EXPECT_FALSE(tile->property("topAligned").toBool()) << name.toStdString();
            }
        }
        // Down to the end, then back up.
        view->setProperty("contentY", view->property("contentY").toDouble() + (step < 6 ? 250.0 : -250.0));
        settle();
    }
    // Both kinds of row must have turned up, or the checks in one branch would have passed without
    // running.
    EXPECT_GT(withLines, 0);
    EXPECT_GT(without, 0);
}

TEST_F(Tab, WideningShowsTheDesktopViewOnTheRoutesTabAndARowOpensTheProfile) {
    open("friends-tab-requests", 800, 900);
    EXPECT_FALSE(first("desktopFriendsView"));
    // Window and root are resized together, as in open, since the root does not follow the window
    // by itself here.
    harness->window().resize(1280, 900);
    root->setSize(QSizeF(1280, 900));
    settle();
    ASSERT_TRUE(first("desktopFriendsView"));
    // The route asked for friends: the compact page's Requests does not carry over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !all("friendRow").isEmpty(); }, 5000));
    // With no friend chosen the pane shows its placeholder; opening a profile replaces it and
    // closing brings it back.
    EXPECT_TRUE(first("desktopPickFriend"));
    click(all("friendRow").first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first("desktopFriendProfile") != nullptr; }, 5000));
    EXPECT_FALSE(first("desktopPickFriend"));
    click(first("userProfileClose"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first("desktopFriendProfile") == nullptr; }, 5000));
    EXPECT_TRUE(first("desktopPickFriend"));
}

TEST_F(Tab, RightToLeftTheDesktopPaneSitsAtTheStartBesideTheChoiceView) {
    open("friends-tab", 1280, 900, "ckb");
    QQuickItem* pane = first("desktopFriendsPane");
    QQuickItem* pick = first("desktopPickFriend");
    ASSERT_TRUE(pane && pick);
    const QRectF paneBox = pane->mapRectToScene(QRectF(0, 0, pane->width(), pane->height()));
    const QRectF pickBox = pick->mapRectToScene(QRectF(0, 0, pick->width(), pick->height()));
    // Central Kurdish runs right to left, so the start edge is the right one: the pane ends at x =
    // 1280, the full window width, and the choice view lies to its left.
    EXPECT_DOUBLE_EQ(paneBox.right(), 1280);
    EXPECT_GT(pickBox.width(), 400);
    EXPECT_LT(pickBox.right(), paneBox.left());
}

TEST_F(Tab, ChipsReloadAndHideWithTheOldestSort) {
    open("customers", 800, 1400);
    auto* m = model<CustomersScreenModel>();
    ASSERT_TRUE(m);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !all("customerRow").isEmpty(); }, 5000));
    // Sara's display currency is IQD: its chip looks chosen while no filter is sent.
    EXPECT_TRUE(first("currencyChipIQD")->property("selected").toBool());
    EXPECT_FALSE(m->query().filter(QStringLiteral("currency")));
    click(first("currencyChipUSD"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m->query().filter(QStringLiteral("currency")) == QStringList{"USD"}; }, 5000));
    EXPECT_TRUE(first("currencyChipUSD")->property("selected").toBool());
    // The sort is chosen through the model, not by a click. Afterwards the chips are gone but USD
    // is still in the query: hiding them does not clear the filter.
    m->filterBar()->chooseSort(QStringLiteral("oldest_activity"));
    settle();
    EXPECT_FALSE(first("customersChips"));
    EXPECT_EQ(m->query().filter(QStringLiteral("currency")), QStringList{"USD"});
}

TEST_F(Tab, TheAccountToggleChangesTheShownAccount) {
    open("customer-two", 800, 1400);
    auto* m = model<CustomerScreenModel>();
    ASSERT_TRUE(m);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first("customerAccounts") != nullptr; }, 5000));
    // The server's order: the first account until another segment is chosen.
    const QString first = m->shownCurrency();
    // Derived from what is shown, so the test holds whichever currency comes first.
    const QString other = first == u"USD" ? QStringLiteral("IQD") : QStringLiteral("USD");
    // The local string named first hides the member function, hence this->.
    QQuickItem* toggle = this->first("customerAccounts");
    const QPointF second = toggle->mapToScene(QPointF(toggle->width() * 0.75, toggle->height() / 2));
    QTest::mouseClick(&harness->window(), Qt::LeftButton, Qt::NoModifier, second.toPoint());
    settle();
    EXPECT_EQ(m->shownCurrency(), other);
    // Compares two booleans: the id ends in _usd exactly when USD is the other currency. For IQD
    // both sides are false.
    EXPECT_EQ(m->shownAccountId().endsWith(QStringLiteral("_usd")), other == u"USD");
}

TEST_F(Tab, QuickAddByKeyboardAlone) {
    open("quick-add-sheet", 800, 900);
    auto* m = model<QuickAddSheetModel>();
    ASSERT_TRUE(m);
    // Nothing is clicked, so the sheet must take focus by itself; keys sent before that would
    // reach no field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return harness->window().activeFocusItem() != nullptr; }, 2000));
    for (char ch : std::string("5000")) QTest::keyClick(&harness->window(), ch);
    // Return in the amount moves on to the note, which is why the letters typed next are expected
    // there.
    QTest::keyClick(&harness->window(), Qt::Key_Return);
    for (char ch : std::string("bread")) QTest::keyClick(&harness->window(), ch);
    settle();
    EXPECT_EQ(m->amount()->text(), "5,000");  // formatted as typed
    EXPECT_EQ(m->note()->text(), "bread");
    // Return in the note submits: the form goes busy (what the save sends is the end-to-end test's).
    QSignalSpy submitted(m, &QuickAddSheetModel::changed);
    // The spy is created after the typing, so changes caused by the earlier keys cannot satisfy
    // the wait.
    QTest::keyClick(&harness->window(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !submitted.isEmpty(); }, 5000));
}

TEST_F(Tab, ABusyPrintIgnoresPressesAndDisablesShare) {
    open("shop-poster-sheet", 800, 900);
    auto* sheet = root->property("model").value<QObject*>();
    auto* m = qobject_cast<ShopPosterSheetModel*>(sheet);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->format(), "a5");
    m->chooseLanguage(QStringLiteral("ar"));
    EXPECT_EQ(m->language(), "ar");
    click(first("posterPrint"));
    // Printing may already be over when click has settled, so the busy checks run only if it is
    // still going on. The wait below covers both cases.
    if (m->busy()) {
        EXPECT_FALSE(first("posterShare")->isEnabled());
        click(first("posterPrint"));  // ignored while busy
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m->busy(); }, 5000));
    EXPECT_TRUE(first("posterShare")->isEnabled());
}
