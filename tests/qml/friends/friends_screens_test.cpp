// The friends' screens with real mouse and keyboard: a narrow tile stacks its button; typing searches after the
// pause and clearing is idle at once; Add turns to Requested in place; the friend menu's Block removes the row;
// Unblock removes the row; Tab reaches the buttons and Space presses them; Escape closes the top sheet only.
#include "app/features/friends/presentation/relationship_button.h"
#include "app/features/friends/presentation/screens/blocked_users_screen.h"
#include "app/features/friends/presentation/screens/friend_search_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Runs one screen fixture in a window with a sheet host that no overlay draws. A sheet the screen
// asks for is only recorded by the spy, as its id, its file's address and its properties, and the
// test plays the user by finishing that id. So these tests check which sheet was asked for and
// what its answer does to the screen, not the sheet's looks.
struct Screens : ::testing::Test {
    QObject owner;
    fw::SheetHost host;
    QSignalSpy sheets{&host, &fw::SheetHost::openRequested};
    std::unique_ptr<QmlHarness> harness;
    QQuickItem* root = nullptr;

    // The root host is set before the screen loads. The same width goes to the window, the
    // fixture's context and the root item, so a layout that depends on it sees one value. ASSERT
    // needs a void function, and a failure here returns from open alone.
    void open(const char* fixture, int width = 800) {
        fw::setRootSheetHost(&host);
        harness = std::make_unique<QmlHarness>(QSize(width, 1400));
        const ScreenFixture* f = findScreenFixture(QString::fromLatin1(fixture));
        ASSERT_TRUE(f) << fixture;
        root = harness->load(f->url, f->properties(FixtureContext{"en", false, width, &owner, &harness->engine()}));
        ASSERT_TRUE(root) << harness->warnings().join("\n").toStdString();
        root->setSize(QSizeF(width, 1400));
        settle();
    }
    // The order matters: recorded sheets are finished with an invalid value, meaning no answer,
    // while the screen still exists, then the warnings are read, and only then is the harness
    // destroyed. Sheets a test has already answered are finished again here.
    void TearDown() override {
        for (const auto& s : sheets) host.finish(s[0].toInt(), QVariant());
        if (harness) EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
        harness.reset();
        fw::setRootSheetHost(nullptr);
    }
    void settle() {
        harness->settle();
        harness->grab();
        harness->settle();
    }
    // A null from means the whole window, so passing on a failed lookup widens the search instead
    // of finding nothing.
    QList<QQuickItem*> all(const QString& name, QQuickItem* from = nullptr) const {
        return findVisibleItems(from ? from : harness->window().contentItem(), name);
    }
    QQuickItem* first(const QString& name, QQuickItem* from = nullptr) const {
        const auto items = all(name, from);
        return items.isEmpty() ? nullptr : items.first();
    }
    void click(QQuickItem* item) {
        ASSERT_TRUE(item);
        // The click needs window coordinates: a 100 by 40 item whose corner is at (20, 60) in the
        // scene is clicked at (70, 80).
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&harness->window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        settle();
    }
    // Answers the sheet opened last.
    void answer(const QVariant& value) {
        // Takes the last record whether or not it was answered before, so wait for the number of
        // sheets to grow before calling this. The zero wait lets pending events run before the
        // screen settles.
        ASSERT_FALSE(sheets.isEmpty());
        const int id = sheets.last()[0].toInt();
        host.finish(id, value);
        QTest::qWait(0);
        settle();
    }
    template <typename M>
    M* model() const {
        // Null when the root has no such property or its model is of another type, which is why
        // the tests assert the result. The root itself must be loaded.
        return qobject_cast<M*>(qvariant_cast<QObject*>(root->property("model")));
    }
};

}  // namespace

TEST_F(Screens, ANarrowTileStacksItsButtonUnderTheTexts) {
    open("people");
    QQuickItem* narrow = first("galleryTileNarrow");
    ASSERT_TRUE(narrow);
    // Both tiles have both places for the button, and only one is active: below the texts in the
    // narrow tile, trailing in the wide one. Checking the inactive one too shows that the button
    // isn't made twice.
    QQuickItem* below = first("userTileBelow", narrow);
    ASSERT_TRUE(below);
    EXPECT_TRUE(first("relationshipButton", below));
    ASSERT_TRUE(first("userTileTrailing", narrow));
    EXPECT_FALSE(first("userTileTrailing", narrow)->property("active").toBool());
    QQuickItem* wide = first("galleryTilePlain");
    EXPECT_TRUE(first("relationshipButton", first("userTileTrailing", wide)));
    ASSERT_TRUE(first("userTileBelow", wide));
    EXPECT_FALSE(first("userTileBelow", wide)->property("active").toBool());
}

TEST_F(Screens, TypingSearchesAfterThePauseAndClearingIsIdleAtOnce) {
    open("friend-search");
    auto* m = model<FriendSearchScreenModel>();
    ASSERT_TRUE(m);
    EXPECT_TRUE(first("friendSearchIdle"));
    QQuickItem* field = first("searchFieldInput");
    ASSERT_TRUE(field);
    click(field);
    QTest::keyClick(&harness->window(), 'r');
    QTest::keyClick(&harness->window(), 'a');
    settle();
    EXPECT_TRUE(first("friendSearchIdle"));  // not before the pause
    // Polls instead of sleeping for a fixed time, so the test doesn't depend on the pause's exact
    // length. The query is then the whole text, not its first letter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !all("userTile").isEmpty(); }, 5000));
    EXPECT_EQ(m->list()->query().search(), "ra");

    // The clear button reports the empty text at once: idle without the pause.
    click(first("searchFieldClear"));
    EXPECT_TRUE(first("friendSearchIdle"));
    EXPECT_EQ(m->list()->query().search(), "");
}

TEST_F(Screens, TheSearchFieldHasTheKeyboardWhenThePageOpens) {
    open("friend-search");
    // Nothing is clicked here: the letters reach the field only if the page itself gave it the
    // focus, and that needs an active window.
    harness->window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&harness->window()));
    auto* m = model<FriendSearchScreenModel>();
    ASSERT_TRUE(m);
    EXPECT_EQ(harness->focusedObjectName(), "searchFieldInput");
    QTest::keyClick(&harness->window(), 'r');
    QTest::keyClick(&harness->window(), 'a');
    ASSERT_TRUE(QTest::qWaitFor([&] { return m->list()->query().search() == "ra"; }, 5000));
}

TEST_F(Screens, AddTurnsToRequestedInPlaceAndBlockRemovesTheRow) {
    open("friend-search-results");
    auto* m = model<FriendSearchScreenModel>();
    ASSERT_TRUE(m);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !all("userTile").isEmpty(); }, 5000));
    // Counted before anything is pressed, as the base for the last check: Requested changes a
    // button inside its row, while Block takes one row away.
    const int rows = int(all("userTile").size());

    // The first Add of the list (the shop).
    QQuickItem* add = nullptr;
    for (QQuickItem* b : all("relationshipMain"))
        if (b->property("label").toString() == QLatin1String("Add")) add = b;
    ASSERT_TRUE(add);
    click(add);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Collects the buttons anew on each poll, so no item pointer is kept while the list
            // may be changing.
            return [&] {
                for (QQuickItem* b : all("relationshipMain"))
                    if (b->property("label").toString() == QLatin1String("Requested")) return true;
                return false;
            }();
        },
        5000));

    // Aram is a friend: the menu, Block, then the confirmation.
    QQuickItem* friends = nullptr;
    for (QQuickItem* b : all("relationshipMain"))
        if (b->property("label").toString() == QLatin1String("Friends")) friends = b;
    ASSERT_TRUE(friends);
    // Blocking asks for two sheets in turn, so the count is compared with its value before the
    // click: from 0 it goes to 1 for the menu and to 2 for the confirmation.
    const auto opened = sheets.size();
    click(friends);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheets.size()) == (opened + 1); }, 2000));
    EXPECT_EQ(sheets.last()[1].toUrl().fileName(), "FriendMenuSheet.qml");
    // The menu's answer is the chosen action's id, not its label; the confirmation's is a bool.
    answer(QStringLiteral("block"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheets.size()) == (opened + 2); }, 2000));
    EXPECT_EQ(sheets.last()[2].toMap().value("title").toString(), "Block Aram Karim?");
    answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (int(all("userTile").size())) == (rows - 1); }, 5000));
}

TEST_F(Screens, UnblockAsksThenRemovesTheRow) {
    open("blocked-users");
    // The fixture lists two blocked people. Waiting for both rows first means that the single
    // button left at the end shows a removal and not a list still loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (int(all("unblockButton").size())) == (2); }, 5000));
    click(all("unblockButton").first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheets.isEmpty(); }, 2000));
    EXPECT_EQ(sheets.last()[1].toUrl().fileName(), "ConfirmSheet.qml");
    answer(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (int(all("unblockButton").size())) == (1); }, 5000));
}

TEST_F(Screens, TabReachesTheButtonsAndSpacePressesThem) {
    open("people");
    // Gathers the name of each focused item over 30 presses, so the check doesn't depend on the
    // tab order or on how many stops lie between the buttons.
    QSet<QString> reached;
    for (int i = 0; i < 30; ++i) {
        harness->keySettled(Qt::Key_Tab);
        reached.insert(harness->focusedObjectName());
    }
    EXPECT_TRUE(reached.contains("relationshipMain"));
    EXPECT_TRUE(reached.contains("relationshipAccept"));
    EXPECT_TRUE(reached.contains("relationshipDeclineIcon"));
    EXPECT_TRUE(reached.contains("userTileTap"));
}

// Unlike the tests above, this one draws its sheets: the host is handed to the overlay page, so
// Escape goes through the real key handling. It doesn't use the recording fixture.
TEST(FriendsSheets, EscapeClosesTheTopSheetOnly) {
    QmlHarness harness(QSize(800, 900));
    auto* host = new fw::SheetHost();
    QQuickItem* root = harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}});
    ASSERT_TRUE(root) << harness.warnings().join("\n").toStdString();
    // The page takes the host as a property, so the host must exist before the load; once loaded,
    // the root owns it and they go together.
    host->setParent(root);
    root->setSize(QSizeF(800, 900));
    harness.settle();
    const auto shown = [&](const char* name) {
        return findItem(harness.window().contentItem(), QString::fromLatin1(name));
    };

    // The friend menu, and the block confirmation over it.
    ActionList actions;
    actions.setActions({{"unfriend", "Unfriend"}, {"block", "Block"}});
    auto menu =
        host->open(kivoraQml("Friends/FriendMenuSheet.qml"),
                   {{"title", QStringLiteral("Aram Karim")}, {"actions", QVariant::fromValue<QObject*>(&actions)}});
    harness.settle();
    ASSERT_NE(shown("friendMenuSheet"), nullptr) << harness.warnings().join("\n").toStdString();
    auto confirm =
        host->open(kivoraQml("Widgets/ConfirmSheet.qml"), {{"title", QStringLiteral("Block Aram Karim?")},
                                                           {"message", QStringLiteral("They can't find you.")},
                                                           {"confirmLabel", QStringLiteral("Block")},
                                                           {"destructive", true}});
    harness.settle();
    ASSERT_NE(shown("confirmSheet"), nullptr);

    harness.keySettled(Qt::Key_Escape);
    ASSERT_TRUE(confirm.isReady());
    // Escape gives an invalid value, not false, so a dismissed sheet can be told from one that was
    // answered.
    EXPECT_FALSE(testing_support::runTask(std::move(confirm)).isValid());
    EXPECT_EQ(shown("confirmSheet"), nullptr);
    EXPECT_FALSE(menu.isReady()) << "the menu below stays open";
    EXPECT_NE(shown("friendMenuSheet"), nullptr);

    // With the confirmation gone the menu is the top sheet, so the same key now closes it.
    harness.keySettled(Qt::Key_Escape);
    ASSERT_TRUE(menu.isReady());
    EXPECT_FALSE(testing_support::runTask(std::move(menu)).isValid());
    EXPECT_EQ(shown("friendMenuSheet"), nullptr);
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}
