// Full pages on a wide window keep their content at the kit's reading width, centred, in both directions: the
// rows, buttons and lists of the pages that once ran from one edge of the window to the other.
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace qml_support;

// Loads each page at 1280 wide in English and Arabic, waits for one named item and checks that its
// scene rectangle lies inside the centred column.
TEST(ReadingWidth, WidePagesKeepTheirContentCentredAtTheReadingWidth) {
    struct Case {
        const char* fixture;
        const char* item;
    };
    const Case cases[] = {
        {"blocked-users", "unblockButton"},      // the button beside its name, not at the window's far edge
        {"blocked-users", "blockedUsersHint"},
        {"user-profile-friend", "userProfileButton"},
        {"qr-screen", "qrSave"},
        {"qr-screen", "qrShare"},
        {"LockScreenForgot", "forgotSignOut"},
        {"ReportInstallments", "reportList"},
    };
    constexpr int window = 1280;
    constexpr double column = 752;  // 720 of content and 16 at each side
    // (1280 - 752) / 2 = 264, so the column spans 264 to 1016. Being symmetric, the same bounds
    // serve both reading directions.
    const double start = (window - column) / 2;
    for (const char* language : {"en", "ar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.fixture + " " + c.item);
            QObject owner;
            fw::SheetHost host;
            fw::setRootSheetHost(&host);
            // Held by pointer so that the screen and its engine can be destroyed before the root
            // sheet host is cleared.
            auto harness = std::make_unique<QmlHarness>(QSize(window, 900));
            const ScreenFixture* f = findScreenFixture(QString::fromLatin1(c.fixture));
            ASSERT_NE(f, nullptr);
            QQuickItem* root = harness->load(
                f->url, f->properties(FixtureContext{QString::fromLatin1(language), false, window, &owner, &harness->engine()}));
            ASSERT_NE(root, nullptr) << harness->warnings().join("\n").toStdString();
            root->setSize(QSizeF(window, 900));
            harness->settle();
            QQuickItem* item = nullptr;
            // The item is looked up again on each poll, for up to five seconds, since it may
            // appear or get its width only after the first settle.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                item = findItem(harness->window().contentItem(), QString::fromLatin1(c.item));
                return item && item->isVisible() && item->width() > 0;
            }, 5000));
            harness->settle();
            const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // Half a pixel is left for rounding. An item narrower than the column may sit anywhere
            // inside it.
            EXPECT_GE(shown.left(), start - 0.5) << shown.left();
            EXPECT_LE(shown.right(), start + column + 0.5) << shown.right();
            // The screen goes first, while its host is still registered; `host` and `owner` end
            // with this pass of the loop.
            harness.reset();
            fw::setRootSheetHost(nullptr);
        }
    }
}

TEST(ReadingWidth, ACompactWindowKeepsTheWholeWidth) {
    QObject owner;
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    auto harness = std::make_unique<QmlHarness>(QSize(800, 900));
    const ScreenFixture* f = findScreenFixture(QStringLiteral("blocked-users"));
    ASSERT_NE(f, nullptr);
    QQuickItem* root = harness->load(f->url, f->properties(FixtureContext{"en", false, 800, &owner, &harness->engine()}));
    ASSERT_NE(root, nullptr) << harness->warnings().join("\n").toStdString();
    root->setSize(QSizeF(800, 900));
    harness->settle();
    QQuickItem* hint = findItem(harness->window().contentItem(), QStringLiteral("blockedUsersHint"));
    ASSERT_NE(hint, nullptr);
    // 800 less 16 at each side is 768, more than the 720 of the reading width, so a page that
    // capped its content here would fail.
    EXPECT_DOUBLE_EQ(hint->width(), 800 - 32);
    harness.reset();
    fw::setRootSheetHost(nullptr);
}
