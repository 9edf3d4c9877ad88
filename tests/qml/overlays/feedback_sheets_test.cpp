// The kit's sheets on the root overlay with real input: the layout at the desktop threshold, the confirmation's
// keyboard and dismissal, and the suspended-account sheet's contacts.
#include "app/core/network/api_exception.h"
#include "app/core/utils/links.h"
#include "app/core/widgets/account_suspended_sheet.h"
#include "app/core/widgets/feedback.h"
#include "tests/support/qml/fixtures/fixture_scope.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Opens the kit's sheets over a real overlay page and checks how they react to keys, clicks and
// the mouse wheel. Sheets makes its host the root one, loads the page bound to that host and waits
// until the window is active; asker stands as the object that asks for a sheet. An opened sheet is
// a task that stays unready while the test works on it, so isReady() tells whether a key or a
// click ended it. The frame tests write small QML pages and open them on the host directly.
struct Sheets {
    QObject owner;
    QmlHarness harness;
    // Members are made in the order declared, and this order is needed: context takes the owner
    // and the engine, scope takes context, and host takes scope.
    FixtureContext context;
    FixtureScope* scope;
    fw::SheetHost* host;
    QObject asker;

    explicit Sheets(QSize size = {1280, 800})
        : harness(size),
          context{"en", false, size.width(), &owner, &harness.engine()},
          scope(new FixtureScope(context)),
          host(new fw::SheetHost(scope)) {
        fw::setRootSheetHost(host);
        // asker was not made by QML and has no context of its own; with this one, qmlContext() and
        // qmlEngine() on it lead to this engine.
        QQmlEngine::setContextForObject(&asker, harness.engine().rootContext());
        EXPECT_NE(harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}),
                  nullptr)
            << harness.warnings().join("\n").toStdString();
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    ~Sheets() { fw::setRootSheetHost(nullptr); }
    QQuickItem* find(const char* name) { return findItem(harness.window().contentItem(), QString::fromLatin1(name)); }
    void tapOutside() {
        QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, QPoint(4, 4));
        harness.settle();
    }
};

// Not a coroutine itself: it passes on confirmSheet's task, which is left pending so that the test
// can press keys before the answer is known.
QCoro::Task<bool> ask(QObject* context, bool destructive) {
    return confirmSheet(context, QStringLiteral("Delete it?"), QStringLiteral("This cannot be undone."),
                        QStringLiteral("Delete"), destructive);
}

}  // namespace

TEST(ConfirmSheet, EnterConfirmsOnlyAPlainOneOnTheDesktopAndATapOutsideIsNo) {
    Sheets s;
    auto plain = ask(&s.asker, false);
    s.harness.settle();
    ASSERT_NE(s.find("confirmSheet"), nullptr) << s.harness.warnings().join("\n").toStdString();
    EXPECT_NE(s.find("sheetDialog"), nullptr);
    s.harness.keySettled(Qt::Key_Return);
    ASSERT_TRUE(plain.isReady());
    EXPECT_TRUE(testing_support::runTask(std::move(plain)));

    auto destructive = ask(&s.asker, true);
    s.harness.settle();
    s.harness.keySettled(Qt::Key_Return);
    // Qt reports the main Return and the keypad's Enter as two keys, and neither may confirm a
    // destructive question.
    s.harness.keySettled(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(destructive.isReady());
    s.tapOutside();
    ASSERT_TRUE(destructive.isReady());
    EXPECT_FALSE(testing_support::runTask(std::move(destructive)));

    // The red button says yes.
    auto clicked = ask(&s.asker, true);
    s.harness.settle();
    s.harness.click(s.find("confirmButton"));
    s.harness.settle();
    ASSERT_TRUE(clicked.isReady());
    EXPECT_TRUE(testing_support::runTask(std::move(clicked)));
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}

TEST(ConfirmSheet, ABottomSheetBelowNineHundredWhereEnterDoesNotConfirm) {
    // The two sides of the threshold: 900 is the narrowest desktop window, 899 the widest with a
    // bottom sheet.
    for (int width : {900, 899}) {
        SCOPED_TRACE(width);
        Sheets s(QSize(width, 700));
        auto plain = ask(&s.asker, false);
        s.harness.settle();
        EXPECT_EQ(s.find("sheetDialog") != nullptr, width == 900);
        EXPECT_EQ(s.find("bottomSheet") != nullptr, width == 899);
        s.harness.keySettled(Qt::Key_Return);
        EXPECT_EQ(plain.isReady(), width == 900);
        s.tapOutside();
        ASSERT_TRUE(plain.isReady());
    }
}

TEST(AccountSuspendedSheet, ShowsTheContactsItWasGivenAndStaysOpenWhenOneCannotOpen) {
    Sheets s;
    auto launch = Links::launch;
    QList<QUrl> launched;
    // Records the address and reports failure, so nothing outside the test is opened and the sheet
    // takes the path for a link that cannot open.
    Links::launch = [&](const QUrl& uri, LaunchMode) {
        launched << uri;
        return false;  // nothing can open it
    };
    auto suspended = [](nlohmann::ordered_json meta) {
        return ApiException(403, kAccountSuspended, QStringLiteral("Your account was suspended on 2026-01-05."), {},
                            std::move(meta));
    };
    auto none = showAccountSuspendedSheet(&s.asker, suspended(nlohmann::ordered_json::object()));
    s.harness.settle();
    ASSERT_NE(s.find("accountSuspendedSheet"), nullptr) << s.harness.warnings().join("\n").toStdString();
    EXPECT_EQ(s.find("sheetMessage")->property("text").toString(), "Your account was suspended on 2026-01-05.");
    EXPECT_FALSE(s.find("supportContacts")->isVisible());
    s.harness.click(s.find("suspendedClose"));
    s.harness.settle();
    EXPECT_TRUE(none.isReady());

    // nlohmann reads a list of pairs that begin with a string as an object, so this is a support
    // object with an email and no WhatsApp entry.
    auto mailOnly = showAccountSuspendedSheet(&s.asker, suspended({{"support", {{"email", "help@kivora.example"}}}}));
    s.harness.settle();
    EXPECT_TRUE(s.find("supportContacts")->isVisible());
    EXPECT_FALSE(s.find("contactWhatsapp")->isVisible());
    ASSERT_TRUE(s.find("contactEmail")->isVisible());
    s.harness.click(s.find("contactEmail"));
    s.harness.settle();
    EXPECT_EQ(launched, QList<QUrl>{QUrl("mailto:help@kivora.example")});
    EXPECT_FALSE(mailOnly.isReady());
    EXPECT_NE(s.find("accountSuspendedSheet"), nullptr);
    auto* toast = s.harness.root()->findChild<QQuickItem*>("toastText");
    EXPECT_EQ(toast->property("text").toString(), "Couldn't open it.");
    s.tapOutside();
    EXPECT_TRUE(mailOnly.isReady());
    Links::launch = launch;
}

// A sheet of its own, written to a scratch file: `rows` rows of 40, the last one named.
QUrl sheetWithRows(QTemporaryDir& dir, int rows) {
    // The row count is part of the name, so the tall and the short sheet have different URLs and
    // the engine's component cache cannot mix them up.
    const QString path = dir.filePath(QStringLiteral("Rows%1.qml").arg(rows));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // arg() fills both %1 marks but has no escape for a percent sign, so the remainder operator is
    // written twice and halved afterwards. With 40 rows the last one is index 39 and the column is
    // 40 * 40 = 1600 high.
    f.write(QStringLiteral(R"(import QtQuick
import Kivora.Ui
SheetPage {
    implicitHeight: rows.height
    Column {
        id: rows
        width: parent.width
        Repeater {
            model: %1
            Rectangle {
                required property int index
                objectName: index === %1 - 1 ? "lastRow" : ""
                width: rows.width; height: 40
                color: index %% 2 ? "#ddd" : "#bbb"
            }
        }
    }
})")
                .arg(rows)
                .replace("%%", "%")
                .toUtf8());
    return QUrl::fromLocalFile(path);
}

// One notch of a mouse wheel turned towards the user.
void wheelDown(QQuickWindow& window, QPointF at) {
    static ulong timestamp = 0;
    // Wheel angles count eighths of a degree, so 120 is one notch of 15 degrees, and a negative y
    // turns towards the user. The empty pixel delta and the missing scroll phase mark a mouse
    // wheel, not a touchpad.
    QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Kept across calls so that time only moves forward, half a second a notch; separate notches
    // are then not taken for one fast spin.
    wheel.setTimestamp(timestamp += 500);
    QGuiApplication::sendEvent(&window, &wheel);
}

TEST(SheetFrame, ContentTallerThanTheFrameScrollsInsideItAndShortContentDoesNot) {
    // A dialog may take 0.85 of the window, here 680 of 800, and a bottom sheet the full 700;
    // forty rows make 1600 and overflow both.
    const struct {
        QSize window;
        const char* frame;
        double maxHeight;
    } layouts[] = {{{1280, 800}, "sheetDialog", 0.85 * 800}, {{800, 700}, "bottomSheet", 700}};
    QTemporaryDir dir;
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.frame);
        Sheets s(l.window);
        auto tall = s.host->open(sheetWithRows(dir, 40), {});
        s.harness.settle();
        QQuickItem* frame = s.find(l.frame);
        QQuickItem* scroll = s.find("sheetScroll");
        QQuickItem* last = s.find("lastRow");
        ASSERT_TRUE(frame && scroll && last) << s.harness.warnings().join("\n").toStdString();
        EXPECT_DOUBLE_EQ(frame->height(), l.maxHeight);
        // Measured in the viewport's coordinates and anew at each call, since scrolling moves the
        // row: a result above scroll's height means it is still below the edge.
        const auto lastRowBottom = [&] { return last->mapToItem(scroll, QPointF(0, last->height())).y(); };
        EXPECT_GT(lastRowBottom(), scroll->height());  // out of sight below the frame
        const QPointF centre = frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2));
        // The limit of 40 notches ends the loop when the sheet does not scroll, and the checks
        // below then fail.
        for (int i = 0; i < 40 && lastRowBottom() > scroll->height() + 0.5; ++i) {
            wheelDown(s.harness.window(), centre);
            s.harness.settle();
        }
        EXPECT_GT(scroll->property("contentY").toDouble(), 0);
        EXPECT_NEAR(lastRowBottom(), scroll->height(), 0.5);  // the end of the content reached, not passed
        EXPECT_DOUBLE_EQ(frame->height(), l.maxHeight);       // the frame itself stays
        s.tapOutside();
        EXPECT_TRUE(tall.isReady());

        auto low = s.host->open(sheetWithRows(dir, 2), {});
        s.harness.settle();
        // Looked up again, because the pointers from before belong to the sheet that was just
        // dismissed.
        frame = s.find(l.frame);
        scroll = s.find("sheetScroll");
        ASSERT_TRUE(frame && scroll);
        EXPECT_LT(frame->height(), l.maxHeight);  // as high as its content
        wheelDown(s.harness.window(), frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)));
        s.harness.settle();
        EXPECT_EQ(scroll->property("contentY").toDouble(), 0);
        s.tapOutside();
        EXPECT_TRUE(low.isReady());
        EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
    }
}

TEST(SheetFrame, TheControlTabbedToBelowTheFoldOfABottomSheetComesIntoView) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Form.qml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(import QtQuick
import Kivora.Ui
SheetPage {
    implicitHeight: rows.height
    Column {
        id: rows
        width: parent.width
        Item { objectName: "firstField"; width: parent.width; height: 40; activeFocusOnTab: true }
        Item { width: parent.width; height: 1400 }
        Rectangle { objectName: "sendButton"; width: parent.width; height: 48; activeFocusOnTab: true }
    }
})");
    f.close();
    // At 800 wide this is a bottom sheet. The content is 40 + 1400 + 48 = 1488 high, so the button
    // starts at 1440, well below a window of 700.
    Sheets s({800, 700});
    auto shown = s.host->open(QUrl::fromLocalFile(path), {});
    s.harness.settle();
    QQuickItem* scroll = s.find("sheetScroll");
    QQuickItem* send = s.find("sendButton");
    ASSERT_TRUE(s.find("bottomSheet") && scroll && send) << s.harness.warnings().join("\n").toStdString();
    // The button counts as in view when its whole height lies in the viewport; half a pixel is
    // allowed for fractional positions.
    const auto inView = [&] {
        const QRectF r = send->mapRectToItem(scroll, QRectF(0, 0, send->width(), send->height()));
        return r.top() >= -0.5 && r.bottom() <= scroll->height() + 0.5;
    };
    // Without this the later check could pass with nothing scrolled.
    ASSERT_FALSE(inView());
    s.harness.keySettled(Qt::Key_Tab);
    ASSERT_EQ(s.harness.focusedObjectName(), "firstField");
    s.harness.keySettled(Qt::Key_Tab);
    ASSERT_EQ(s.harness.focusedObjectName(), "sendButton");
    EXPECT_TRUE(inView());
    s.harness.keySettled(Qt::Key_Tab);  // round to the top again, which comes back into view
    ASSERT_EQ(s.harness.focusedObjectName(), "firstField");
    EXPECT_EQ(scroll->property("contentY").toDouble(), 0);
    s.harness.keySettled(Qt::Key_Escape);
    EXPECT_TRUE(shown.isReady());
    EXPECT_TRUE(s.harness.warnings().isEmpty()) << s.harness.warnings().join("\n").toStdString();
}
