// The symbols of rows and questions that once showed a stranger's mark (a calendar for Block, a brand logo for an
// account, an empty box, a table for signing out other devices): each is checked by the icon font's own name for
// the glyph it draws.
#include "framework/ui/sheet_host.h"
#include "tests/support/icon_font.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace qml_support;

namespace {

// Keeps one fixture on screen and records the sheets it asks for. The host and its spy are
// declared before the harness, so they exist before the scene can send a request.
struct Shown {
    QObject owner;
    fw::SheetHost host;
    QSignalSpy sheets{&host, &fw::SheetHost::openRequested};
    std::unique_ptr<QmlHarness> harness;
    QQuickItem* root = nullptr;

    explicit Shown(const QString& fixture) {
        // Registered before the scene loads, so requests made during loading reach this host.
        fw::setRootSheetHost(&host);
        harness = std::make_unique<QmlHarness>(QSize(800, 1400));
        const ScreenFixture* f = findScreenFixture(fixture);
        // An unknown fixture leaves the root null; the harness already exists, so the test can
        // still print its warnings when it checks the root.
        if (!f) return;
        root = harness->load(f->url, f->properties(FixtureContext{"en", false, 800, &owner, &harness->engine()}));
        if (root) root->setSize(QSizeF(800, 1400));
        harness->settle();
    }
    ~Shown() {
        // Answers each recorded request by its id with an empty result while the scene still
        // exists. The scene goes next, and the host is unregistered last, so the scene never runs
        // without one.
        for (const auto& s : sheets) host.finish(s[0].toInt(), QVariant());
        harness.reset();
        fw::setRootSheetHost(nullptr);
    }
    QQuickItem* find(const QString& name) const { return findItem(harness->window().contentItem(), name); }
};

}  // namespace

TEST(RowIcons, EachRowDrawsTheSymbolOfItsAction) {
    struct Case {
        const char* fixture;
        const char* item;
        const char* symbol;
    };
    const Case cases[] = {
        {"friend-menu", "friendMenu_block", "cancel"},
        {"profile-more", "profileMore_block", "cancel"},
        {"blocked-users-empty", "blockedUsersEmpty", "cancel"},
        {"customer-one", "customer-open-account", "open-in-new"},
        {"ReportInstallments", "reportSchedules", "calendar-text"},
        {"entry-menu-confirmed", "entryMenu_receipt", "receipt-text-outline"},
        {"ProfileShop", "profile-sign-out-all", "cellphone-off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Shown s(QString::fromLatin1(c.fixture));
        ASSERT_NE(s.root, nullptr) << s.harness->warnings().join("\n").toStdString();
        QQuickItem* row = nullptr;
        // Rows may appear after loading, so the search repeats for up to 5 seconds and leaves the
        // row it found in the variable.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (row = s.find(QString::fromLatin1(c.item))) != nullptr; }, 5000));
        // Translates the drawn character back to the font's glyph name, so a wrong symbol fails
        // with a readable name instead of a code.
        EXPECT_EQ(test_support::iconGlyphName(row->property("glyph").toString()).toStdString(), c.symbol) << c.item;
        EXPECT_TRUE(s.harness->warnings().isEmpty()) << s.harness->warnings().join("\n").toStdString();
    }
}

TEST(RowIcons, AQuestionShowsTheMarkOfWhatItAsks) {
    struct Case {
        const char* fixture;
        const char* button;
        const char* symbol;
    };
    const Case cases[] = {
        {"blocked-users", "unblockButton", "cancel"},
        {"Devices", "devicesRemoveOthers", "cellphone-off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        Shown s(QString::fromLatin1(c.fixture));
        ASSERT_NE(s.root, nullptr) << s.harness->warnings().join("\n").toStdString();
        QQuickItem* button = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (button = s.find(QString::fromLatin1(c.button))) != nullptr; }, 5000));
        s.harness->click(button);
        // No sheet is opened here: the request is only recorded, with its id, its URL and its
        // properties as arguments 0, 1 and 2.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s.sheets.isEmpty(); }, 2000));
        EXPECT_EQ(s.sheets.last()[1].toUrl().fileName(), "ConfirmSheet.qml");
        EXPECT_EQ(test_support::iconGlyphName(s.sheets.last()[2].toMap().value("icon").toString()).toStdString(),
                  c.symbol);
    }
}
