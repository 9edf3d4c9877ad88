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

#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Loads OverlayPreview.qml around a sheet host that is also set as the root host, so confirmSheet
// and showAccountSuspendedSheet called with asker are drawn in this window and take real keys and
// clicks. The context points at owner and the harness's engine, so both are declared before it.
struct Sheets {
    QObject owner;
    QmlHarness harness;
    FixtureContext context;
    FixtureScope* scope;
    fw::SheetHost* host;
    QObject asker;

    explicit Sheets(QSize size = {1280, 800})
        : harness(size), context{"en", false, size.width(), &owner, &harness.engine()}, scope(new FixtureScope(context)),
          host(new fw::SheetHost(scope)) {
        fw::setRootSheetHost(host);
        // An object made in C++ has no QML context of its own; this gives asker the engine's root
        // context.
        QQmlEngine::setContextForObject(&asker, harness.engine().rootContext());
        // EXPECT rather than ASSERT, since gtest's fatal checks can't be used in a constructor.
        EXPECT_NE(harness.load(kivoraQml("OverlayPreview.qml"), {{"host", QVariant::fromValue<QObject*>(host)}}), nullptr)
            << harness.warnings().join("\n").toStdString();
        // Key events go to the active window's focus item, so the window must be active before a
        // test presses a key.
        harness.window().requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        harness.settle();
    }
    // The body runs before the members are destroyed, so the global host pointer is cleared while
    // the harness still exists.
    ~Sheets() { fw::setRootSheetHost(nullptr); }
    QQuickItem* find(const char* name) { return findItem(harness.window().contentItem(), QString::fromLatin1(name)); }
    // The point (4, 4) is in the window's top left corner, clear of both the dialog and the bottom
    // sheet.
    void tapOutside() {
        QTest::mouseClick(&harness.window(), Qt::LeftButton, {}, QPoint(4, 4));
        harness.settle();
    }
};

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
    // Asserted before the answer is taken, so a sheet that is still open ends the test here.
    ASSERT_TRUE(plain.isReady());
    EXPECT_TRUE(testing_support::runTask(std::move(plain)));

    auto destructive = ask(&s.asker, true);
    s.harness.settle();
    // Return is the main key and Enter with the keypad modifier the numeric pad's; neither may
    // confirm a destructive question.
    s.harness.keySettled(Qt::Key_Return);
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
    // The two sides of the threshold: at 900 Return answers the dialog, at 899 the bottom sheet is
    // still waiting after Return and the tap answers it.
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
    // Records the address and reports failure. The lambda refers to the local list, so the last
    // line puts the saved launcher back.
    Links::launch = [&](const QUrl& uri, LaunchMode) {
        launched << uri;
        return false;  // nothing can open it
    };
    auto suspended = [](nlohmann::ordered_json meta) {
        return ApiException(403, kAccountSuspended, QStringLiteral("Your account was suspended on 2026-01-05."), {},
                            std::move(meta));
    };
    // Empty meta: the message still comes from the exception, and the contacts are hidden.
    auto none = showAccountSuspendedSheet(&s.asker, suspended(nlohmann::ordered_json::object()));
    s.harness.settle();
    ASSERT_NE(s.find("accountSuspendedSheet"), nullptr) << s.harness.warnings().join("\n").toStdString();
    EXPECT_EQ(s.find("sheetMessage")->property("text").toString(), "Your account was suspended on 2026-01-05.");
    EXPECT_FALSE(s.find("supportContacts")->isVisible());
    s.harness.click(s.find("suspendedClose"));
    s.harness.settle();
    EXPECT_TRUE(none.isReady());

    // The nested braces build an object holding support, which holds email alone, so the WhatsApp
    // contact stays hidden.
    auto mailOnly = showAccountSuspendedSheet(&s.asker, suspended({{"support", {{"email", "help@kivora.example"}}}}));
    s.harness.settle();
    EXPECT_TRUE(s.find("supportContacts")->isVisible());
    EXPECT_FALSE(s.find("contactWhatsapp")->isVisible());
    ASSERT_TRUE(s.find("contactEmail")->isVisible());
    s.harness.click(s.find("contactEmail"));
    s.harness.settle();
    EXPECT_EQ(launched, QList<QUrl>{QUrl("mailto:help@kivora.example")});
    // The failed launch shows a toast and leaves the task waiting; the tap outside ends it.
    EXPECT_FALSE(mailOnly.isReady());
    EXPECT_NE(s.find("accountSuspendedSheet"), nullptr);
    auto* toast = s.harness.root()->findChild<QQuickItem*>("toastText");
    EXPECT_EQ(toast->property("text").toString(), "Couldn't open it.");
    s.tapOutside();
    EXPECT_TRUE(mailOnly.isReady());
    Links::launch = launch;
}
