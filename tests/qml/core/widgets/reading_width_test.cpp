// Full pages on a wide window keep their content at the kit's reading width, centred, in both directions: the
// rows, buttons and lists of the pages that once ran from one edge of the window to the other.
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

using namespace qml_support;

// Loads each fixture and item pair afresh in both languages and checks that the item lies inside
// the centred column. An item narrower than the column passes too, so this guards the outer edges,
// not the exact width or the alignment within the column.
TEST(ReadingWidth, WidePagesKeepTheirContentCentredAtTheReadingWidth) {
    struct Case {
        const char* fixture;
        const char* item;
    };
    const Case cases[] = {
        {"blocked-users", "unblockButton"},  // the button beside its name, not at the window's far edge
        {"blocked-users", "blockedUsersHint"},
        {"user-profile-friend", "userProfileButton"},
        {"qr-screen", "qrSave"},
        {"qr-screen", "qrShare"},
        {"LockScreenForgot", "forgotSignOut"},
        {"ReportInstallments", "reportList"},
        {"friend-search-results", "friendSearchField"},
        {"customers", "customersFilterBar"},
        {"claim-person", "claimBody"},
        {"notifications", "notificationTile"},
        {"activity", "globalActivityTile"},
        {"requests-incoming", "requestsTabs"},
        {"notification-settings", "notificationSettingsList"},
        {"reschedule-screen", "rescheduleSend"},
        {"transfer-review", "transferReviewDebt"},
    };
    constexpr int window = 1440;
    constexpr double column = 752;  // 720 of content and 16 at each side
    // (1440 - 752) / 2 = 344, so the column runs from 344 to 1096. It lies the same distance from
    // both window edges, so the same bounds serve the right-to-left pass.
    const double start = (window - column) / 2;
    for (const char* language : {"en", "ar"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.fixture + " " + c.item);
            QObject owner;
            fw::SheetHost host;
            // Registered before the page is loaded and cleared again at the end of the pass,
            // because the host is a local that dies with each iteration.
            fw::setRootSheetHost(&host);
            auto harness = std::make_unique<QmlHarness>(QSize(window, 900));
            const ScreenFixture* f = findScreenFixture(QString::fromLatin1(c.fixture));
            ASSERT_NE(f, nullptr);
            QQuickItem* root = harness->load(f->url, f->properties(FixtureContext{QString::fromLatin1(language), false,
                                                                                  window, &owner, &harness->engine()}));
            ASSERT_NE(root, nullptr) << harness->warnings().join("\n").toStdString();
            // Gives the page the window's full size, so the column is measured inside 1440 and not
            // inside whatever size the page set for itself.
            root->setSize(QSizeF(window, 900));
            harness->settle();
            QQuickItem* item = nullptr;
            // The item may appear only some time after the load, so the search is repeated on each
            // poll for up to five seconds. The width check keeps an item that is found but not yet
            // laid out from being measured.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    item = findItem(harness->window().contentItem(), QString::fromLatin1(c.item));
                    return item && item->isVisible() && item->width() > 0;
                },
                5000));
            // Visible and wider than zero does not yet mean in its final place, so the layout
            // settles once more before the measurement.
            harness->settle();
            // Scene coordinates take in the offsets of all parents, which makes the edges
            // comparable with the column's place in the window.
            const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // Half a pixel of tolerance at each side for fractional layout: 343.5 to 1096.5 is
            // accepted.
            EXPECT_GE(shown.left(), start - 0.5) << shown.left();
            EXPECT_LE(shown.right(), start + column + 0.5) << shown.right();
            // The page and its window go first, while the owner and the sheet host they were given
            // still exist; only then is the host unregistered.
            harness.reset();
            fw::setRootSheetHost(nullptr);
        }
    }
}

// The wheel over the empty side of a centred page scrolls it as over the column, in both directions.
TEST(ReadingWidth, TheWheelOverTheEmptySidesScrollsThePage) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        QObject owner;
        fw::SheetHost host;
        fw::setRootSheetHost(&host);
        auto harness = std::make_unique<QmlHarness>(QSize(1440, 600));
        const ScreenFixture* f = findScreenFixture(QStringLiteral("notifications"));
        ASSERT_NE(f, nullptr);
        QQuickItem* root =
            harness->load(f->url, f->properties(FixtureContext{language, false, 1440, &owner, &harness->engine()}));
        ASSERT_NE(root, nullptr) << harness->warnings().join("\n").toStdString();
        root->setSize(QSizeF(1440, 600));
        QQuickItem* list = nullptr;
        // Waits until the rows are taller than the list: a list that fits its content has nowhere
        // to scroll, and the wheel checks below could not pass.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                harness->settle();
                list = findItem(harness->window().contentItem(), QStringLiteral("pagedListViewList"));
                return list && list->property("contentHeight").toReal() > list->height();
            },
            5000));
        const QRectF shown = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
        // The points below are taken from the space beside the list, so the test stops here if
        // there is hardly any.
        ASSERT_GT(shown.left(), 100) << "the list stands in the centred column";
        // Down from the top over either side.
        for (const QPointF at :
             {QPointF(shown.left() / 2, shown.center().y()), QPointF((shown.right() + 1440) / 2, shown.center().y())}) {
            // Each point is half-way between the list's edge and the window's edge. For a list
            // from 344 to 1096 they would be x = 172 and x = 1268.
            SCOPED_TRACE(at.x());
            // Back to the top for each side, so the second pass does not start from where the
            // first one scrolled to. The starting offset is read after settling and not assumed to
            // be 0.
            QMetaObject::invokeMethod(list, "positionViewAtBeginning");
            harness->settle();
            const qreal before = list->property("contentY").toReal();
            // An angle delta of -240 is two ordinary wheel notches downwards; the pixel delta is
            // left empty. The event goes to the window and not to the list, so its position
            // decides which item receives it.
            QWheelEvent wheel(at, harness->window().mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&harness->window(), &wheel);
            // The scroll may take several frames, so the offset is polled; more than 10 px counts
            // as scrolled, and the exact distance is left open.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    harness->settle();
                    return list->property("contentY").toReal() > before + 10;
                },
                3000))
                << before << " " << list->property("contentY").toReal();
        }
        EXPECT_TRUE(harness->warnings().isEmpty()) << harness->warnings().join("\n").toStdString();
        harness.reset();
        fw::setRootSheetHost(nullptr);
    }
}

// The 752 column would still fit in 800, so the exact width matters here: 800 less 16 at each side
// is 768, where the reading width would have given 720.
TEST(ReadingWidth, ACompactWindowKeepsTheWholeWidth) {
    QObject owner;
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    auto harness = std::make_unique<QmlHarness>(QSize(800, 900));
    const ScreenFixture* f = findScreenFixture(QStringLiteral("blocked-users"));
    ASSERT_NE(f, nullptr);
    QQuickItem* root =
        harness->load(f->url, f->properties(FixtureContext{"en", false, 800, &owner, &harness->engine()}));
    ASSERT_NE(root, nullptr) << harness->warnings().join("\n").toStdString();
    root->setSize(QSizeF(800, 900));
    harness->settle();
    QQuickItem* hint = findItem(harness->window().contentItem(), QStringLiteral("blockedUsersHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_DOUBLE_EQ(hint->width(), 800 - 32);
    harness.reset();
    fw::setRootSheetHost(nullptr);
}
