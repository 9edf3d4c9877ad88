// The root app's wrapper chain on screen, over a real container.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/l10n_binding.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/app_router.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/widgets/feedback.h"
#include "framework/providers/view_model.h"
#include "framework/ui/sheet_host.h"
#include "tests/app/features/shell/root_fixture.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QFontDatabase>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace root_testing;
using qml_support::QmlHarness;

namespace {

// Brings the root app up on screen: signs a user in, hands the container to the QML engine, loads
// KivoraApp.qml and lets it settle. The order matters, because the first page depends on the
// session and the QML needs its container while it loads. Tests then drive the inherited container
// and session and read the result back from the items.
struct ChainFixture : RootFixture {
    // As a member of the derived struct, the harness with its engine is destroyed before the
    // RootFixture base, so the QML goes away while the container it reads is still alive.
    QmlHarness harness{QSize(1280, 800)};
    QQuickItem* app = nullptr;
    explicit ChainFixture(bool verified = false) {
        signIn(5, verified);  // unverified: signed in, on the verification page
        fw::setEngineContainer(&harness.engine(), c.get());
        // Stays null when the load yields nothing, so each test asserts on it, or on an item
        // inside it, before going further.
        app = harness.load(qml_support::kivoraQml("KivoraApp.qml"));
        harness.settle();
    }
    // ThemeController is one instance for the whole process, so its dark setting is put back here
    // and does not carry over into the next test.
    ~ChainFixture() { ThemeController::instance().setDark(false, false); }
    QQuickItem* find(const char* name) { return harness.find(QString::fromLatin1(name)); }
};

}  // namespace

TEST(WrapperChain, OfflineBarTakesItsHeightAboveTheAppAndCollapsesBackOnline) {
    ChainFixture f;
    ASSERT_NE(f.app, nullptr) << f.harness.warnings().join("\n").toStdString();
    auto* strip = f.find("offlineBarStrip");
    auto* below = f.find("offlineBarContent");
    ASSERT_TRUE(strip && below);
    // While online the strip exists with no height. That lets the test take its pointer once and
    // watch the same item open and collapse.
    EXPECT_EQ(strip->height(), 0);

    f.offline();
    f.harness.settle();
    EXPECT_TRUE(strip->isVisible());
    // A lower bound and not an exact height. The next two checks are relative to whatever height
    // the strip took: in an app 800 high with a strip of 30, the content must start at 30 and be
    // 770 high.
    EXPECT_GT(strip->height(), 18);
    EXPECT_EQ(below->y(), strip->height());
    EXPECT_EQ(below->height(), f.app->height() - strip->height());
    auto* text = f.find("offlineBarText");
    ASSERT_NE(text, nullptr);
    // The expected text is looked up and not typed out, so rewording the translation does not
    // break the test.
    EXPECT_EQ(text->property("text").toString(),
              lookupAppLocalizations(QStringLiteral("ckb"))->frameTexts().offlineBanner());
    // Sheets and toasts stay inside the chain, below the bar.
    auto* overlay = f.find("overlayHost");
    ASSERT_NE(overlay, nullptr);
    // Mapped into the app's coordinates because an item's own y is relative to its parent: it
    // could read 0 although a parent had been pushed down by the bar.
    EXPECT_EQ(overlay->mapToItem(f.app, QPointF(0, 0)).y(), strip->height());

    f.online();
    // Draining events and stepping 50 ms catches the bar halfway. A settle here would run the
    // collapse to its end, as the one below does, and the height could no longer be seen above 0.
    testing_support::drainEvents();
    qml_support::QmlHarness::advanceAnimations(std::chrono::milliseconds(50));
    EXPECT_GT(strip->height(), 0);  // still collapsing
    f.harness.settle();
    EXPECT_EQ(strip->height(), 0);
    // A QML warning recorded at any point in the test fails it here, even when the values checked
    // above were right.
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(WrapperChain, MaintenanceReplacesTheAppWithItsSheetsAndTheLockGateFollowsTheSession) {
    ChainFixture f;
    ASSERT_NE(f.app, nullptr) << f.harness.warnings().join("\n").toStdString();
    EXPECT_TRUE(f.find("appLockGate")->property("active").toBool());
    EXPECT_TRUE(f.find("overlayHost")->isVisible());

    // Changing the flag on the fake config does nothing on screen by itself. The refresh makes the
    // app state read it again, and runTask waits for that to finish.
    f.config->maintenance = true;
    testing_support::runTask(f.c->read(appConfigStateProvider.notifier())->refresh());
    f.harness.settle();
    // Both hosts are still found after the switch, so maintenance hides them and does not destroy
    // them.
    EXPECT_FALSE(f.find("overlayHost")->isVisible());
    EXPECT_FALSE(f.find("navigationHost")->isVisible());
    EXPECT_NE(f.find("blockingPageTitle"), nullptr);

    // Maintenance is still on here, which shows that the gate follows the session and not the page
    // that happens to be in front.
    f.signOut();
    f.harness.settle();
    EXPECT_FALSE(f.find("appLockGate")->property("active").toBool());
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(WrapperChain, FrameworkHostsDrawWithTheAppTheme) {
    ChainFixture f;
    ASSERT_NE(f.app, nullptr);
    // The singleton is taken from the harness's own engine, so this is the instance the loaded QML
    // uses and not a fresh one with default values.
    auto* ui = f.harness.engine().singletonInstance<QObject*>(qmlTypeId("Kivora.Ui", 1, 0, "UiTheme"));
    ASSERT_NE(ui, nullptr);
    // Reads by property name. A name that does not exist gives an invalid colour, which differs
    // from a valid theme colour, so a renamed property fails the comparison.
    auto color = [ui](const char* name) { return ui->property(name).value<QColor>(); };
    const ThemeData& theme = ThemeController::instance().current();
    EXPECT_EQ(color("primary"), theme.scheme.primary);
    EXPECT_EQ(color("surfaceContainerHigh"), theme.scheme.surfaceContainerHigh);
    EXPECT_EQ(color("inverseSurface"), theme.scheme.inverseSurface);
    // Sheets and dialogs both take the theme's raised surface, where the colours above come
    // straight from the scheme.
    EXPECT_EQ(color("bottomSheetBackground"), theme.raisedSurface());
    EXPECT_EQ(color("dialogBackground"), theme.raisedSurface());
    // One installed family of the type scale's, not a list Qt would read as one unknown name.
    const QString family = ui->property("fontFamily").toString();
    // Both font checks are needed: a family from the app's list may not be installed on this
    // machine, and an installed family may not be one of the app's.
    EXPECT_TRUE(kFontFamilies.contains(family)) << family.toStdString();
    EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();
    EXPECT_DOUBLE_EQ(ui->property("textScale").toDouble(), 1.0);  // no platform text scale here
}

TEST(WrapperChain, TheShellOfASignedInUserLoadsInsideTheChain) {
    // A verified user passes the verification page, so the shell is what loads.
    ChainFixture f(true);
    ASSERT_NE(f.app, nullptr);
    auto* shell = f.find("appShell");
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(shell->height(), f.app->height());  // online: the bar takes nothing
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(WrapperChain, ShellShortcutsActOnlyWhileNothingCoversTheShell) {
    ChainFixture f(true);
    ASSERT_NE(f.find("appShell"), nullptr) << f.harness.warnings().join("\n").toStdString();
    // Shortcuts and keyboard focus depend on the window being active, and activation is
    // asynchronous, so the test waits for it before sending the first key.
    f.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
    fw::Router& router = f.c->read(routerProvider)->router();
    // The digit keys count from 1 and the branches from 0, so Ctrl+2 leads to branch 1. Starting
    // on branch 0 makes that move visible.
    ASSERT_EQ(router.currentBranch(), 0);
    // Settles after each key, so a shortcut that wrongly gets through has finished navigating by
    // the time the router is checked.
    auto press = [&](Qt::Key key) {
        f.harness.key(key, Qt::ControlModifier);
        f.harness.settle();
    };

    // A sheet on the overlay host: neither a tab key nor Ctrl+N reaches the shell behind it.
    auto sheet = fw::rootSheetHost()->open(QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Settings/ThemeSheet.qml")), {});
    f.harness.settle();
    ASSERT_NE(f.find("themeSheet"), nullptr);
    // Had the keys reached the shell, Ctrl+2 would have changed the branch to 1 and Ctrl+N would
    // have changed the location, so the two checks below cover one key each.
    press(Qt::Key_2);
    press(Qt::Key_N);
    EXPECT_EQ(router.currentBranch(), 0);
    EXPECT_EQ(router.currentLocation(), "/home");
    // Sent directly because the press helper always adds Control.
    f.harness.key(Qt::Key_Escape);  // closed: the shell's keys act again
    f.harness.settle();
    // The task returned by open finishes when the sheet closes, so a ready task proves that Escape
    // closed it.
    ASSERT_TRUE(sheet.isReady());
    // The same key that did nothing a moment ago now works, so the sheet was what held it back and
    // not a shortcut that never worked.
    press(Qt::Key_2);
    EXPECT_EQ(router.currentBranch(), 1);

    // Under maintenance the blocking page covers the shell.
    f.config->maintenance = true;
    testing_support::runTask(f.c->read(appConfigStateProvider.notifier())->refresh());
    f.harness.settle();
    ASSERT_NE(f.find("blockingPageTitle"), nullptr);
    // The router is on branch 1 by now, so Ctrl+1 is the key that would show a leak: it would move
    // back to branch 0.
    const QString before = router.currentLocation();
    press(Qt::Key_1);
    press(Qt::Key_N);
    EXPECT_EQ(router.currentBranch(), 1);
    EXPECT_EQ(router.currentLocation(), before);
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(WrapperChain, EscapeClosesWhatIsOnTopAfterTheSearchBoxAndAfterASheet) {
    ChainFixture f(true);
    ASSERT_NE(f.find("appShell"), nullptr) << f.harness.warnings().join("\n").toStdString();
    f.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
    fw::Router& router = f.c->read(routerProvider)->router();
    // Settles after every key, because each step relies on the focus left by the one before it.
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        f.harness.key(k, m);
        f.harness.settle();
    };

    // A form dialog opened while typing in the search box takes the keyboard: Escape closes the dialog.
    key(Qt::Key_F, Qt::ControlModifier);
    // With focus and text in the search box, the box and the dialog could both react to the coming
    // Escape.
    key(Qt::Key_A);
    key(Qt::Key_N, Qt::ControlModifier);
    // Asserted before Escape is sent: if the dialog had not opened, the location could already be
    // /home and the next check would prove nothing.
    ASSERT_EQ(router.currentLocation(), "/debts/new");
    key(Qt::Key_Escape);
    EXPECT_EQ(router.currentLocation(), "/home");

    // After a sheet over a root page closes, Escape still goes back from the page.
    router.push(QStringLiteral("/notifications"));
    f.harness.settle();
    auto sheet = fw::rootSheetHost()->open(QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Settings/ThemeSheet.qml")), {});
    f.harness.settle();
    key(Qt::Key_Escape);
    // The first Escape must be used up by the sheet alone: its task is ready while the page below
    // is still /notifications. The second Escape then pops the page.
    ASSERT_TRUE(sheet.isReady());
    EXPECT_EQ(router.currentLocation(), "/notifications");
    key(Qt::Key_Escape);
    EXPECT_EQ(router.currentLocation(), "/home");
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(WrapperChain, TheEnginesLanguageFollowsTheLanguageSetting) {
    // Uses RootFixture directly because ChainFixture loads the app in its constructor, and here
    // the localisation scope has to be installed on the engine before the load.
    RootFixture r;
    auto scope = L10nSettingsBinding::makeScope(*r.c);
    // The binding holds on to the scope, so it is declared after it. Locals are destroyed in
    // reverse order, which takes the harness first, then the binding, then the scope.
    L10nSettingsBinding binding(*r.c, *scope);
    QmlHarness harness{QSize(1280, 800)};  // gone before the scope it reads
    fw::setEngineContainer(&harness.engine(), r.c.get());
    L10nScope::install(&harness.engine(), scope.get());
    ASSERT_NE(harness.load(qml_support::kivoraQml("KivoraApp.qml")), nullptr);
    harness.settle();
    EXPECT_EQ(harness.engine().uiLanguage(), "en");
    // The language changes while the app is loaded, so the engine has to follow the setting live
    // and not just read it at startup.
    testing_support::runTask(r.c->read(languageProvider.notifier())->set(AppLanguage::ar));
    harness.settle();
    EXPECT_EQ(harness.engine().uiLanguage(), "ar");
    EXPECT_EQ(QLocale().toString(123), "123");  // the default locale keeps its digits
}

TEST(WrapperChain, TheWindowsFocusMinimiseAndHideReachTheLifecycleAndItsTitleIsLocalised) {
    RootFixture r;
    // Set before the app loads, so the first title check covers the starting language. The switch
    // to Arabic further down covers a change while the window is open.
    testing_support::runTask(r.c->read(languageProvider.notifier())->set(AppLanguage::ckb));
    auto scope = L10nSettingsBinding::makeScope(*r.c);
    L10nSettingsBinding binding(*r.c, *scope);
    QmlHarness harness{QSize(1280, 800)};
    fw::setEngineContainer(&harness.engine(), r.c.get());
    L10nScope::install(&harness.engine(), scope.get());
    ASSERT_NE(harness.load(qml_support::kivoraQml("KivoraApp.qml")), nullptr)
        << harness.warnings().join("\n").toStdString();
    harness.settle();
    QQuickWindow& window = harness.window();
    EXPECT_EQ(window.title(), lookupAppLocalizations(u"ckb")->frameTexts().appName());
    testing_support::runTask(r.c->read(languageProvider.notifier())->set(AppLanguage::ar));
    harness.settle();
    EXPECT_EQ(window.title(), lookupAppLocalizations(u"ar")->frameTexts().appName());

    auto lifecycle = r.c->read(appLifecycleProvider);
    // Reads the state afresh on each call, which the polling waits below rely on.
    auto state = [&] { return lifecycle->state(); };
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(state(), LifecycleState::resumed);

    // Another window takes the focus: visible but inactive.
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Polled because the change of focus reaches the lifecycle through the event loop and may come
    // after the other window reports itself active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state() == LifecycleState::inactive; }));

    int resumed = 0;
    // Connected after the first activation, so that one is not counted. Coming back takes two
    // calls, showNormal and requestActivate, yet must raise the signal once.
    QObject::connect(lifecycle.get(), &AppLifecycle::resumed, [&] { ++resumed; });
    // A minimised window counts as hidden, a step further than the inactive state of a window that
    // just lost the focus.
    window.showMinimized();
    EXPECT_TRUE(QTest::qWaitFor([&] { return state() == LifecycleState::hidden; }));
    window.showNormal();
    window.requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return state() == LifecycleState::resumed; }));
    EXPECT_EQ(resumed, 1);

    window.hide();  // to the tray
    EXPECT_TRUE(QTest::qWaitFor([&] { return state() == LifecycleState::hidden; }));
    EXPECT_TRUE(harness.warnings().isEmpty()) << harness.warnings().join("\n").toStdString();
}

namespace {

// Walks up the parent chain starting with the item itself, so an item lies within itself. A null
// item gives false, so a window with no focused item fails the focus checks below.
bool within(QQuickItem* item, QQuickItem* ancestor) {
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up == ancestor) return true;
    return false;
}

}  // namespace

TEST(RootOverlay, TabGoesRoundInsideTheWizardsDialogFromItsFirstTypeCard) {
    ChainFixture f(true);
    ASSERT_NE(f.find("appShell"), nullptr) << f.harness.warnings().join("\n").toStdString();
    f.harness.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
    QQuickWindow& window = f.harness.window();
    f.harness.key(Qt::Key_N, Qt::ControlModifier);
    f.harness.settle();
    QQuickItem* dialog = qml_support::findItem(window.contentItem(), "formDialog");
    ASSERT_NE(dialog, nullptr);
    // The first card has the keyboard as the dialog opens; Tab and Shift+Tab never leave the dialog.
    EXPECT_EQ(f.harness.focusedObjectName(), "debtTypeCard-oneTime");
    QStringList walked;
    // A name is noted after each Tab, so the card focused at the start is not in the list. Finding
    // debtTypeCard-oneTime there means the focus went past the other stops and came round to it
    // again.
    for (int i = 0; i < 12; ++i) {
        f.harness.keySettled(Qt::Key_Tab);
        // Checked on every step, so a failure prints the route up to the point where the focus
        // left the dialog.
        ASSERT_TRUE(within(window.activeFocusItem(), dialog))
            << "left the dialog after " << walked.join(", ").toStdString();
        walked << f.harness.focusedObjectName();
    }
    EXPECT_TRUE(walked.contains("debtTypeCard-open")) << walked.join(", ").toStdString();
    EXPECT_TRUE(walked.contains("debtTypeCard-installment")) << walked.join(", ").toStdString();
    EXPECT_TRUE(walked.contains("debtTypeCard-oneTime")) << walked.join(", ").toStdString();  // round again
    // Goes backwards from wherever the forward walk ended. Qt reports Shift+Tab as its own key,
    // Backtab, with the Shift modifier.
    for (int i = 0; i < 12; ++i) {
        f.harness.keySettled(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(within(window.activeFocusItem(), dialog));
    }
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(RootOverlay, ASessionThatEndsTakesItsSheetsWithIt) {
    ChainFixture f(true);
    ASSERT_NE(f.find("appShell"), nullptr) << f.harness.warnings().join("\n").toStdString();
    auto sheet = fw::rootSheetHost()->open(QUrl(QStringLiteral("qrc:/qt/qml/Kivora/Settings/ThemeSheet.qml")), {});
    f.harness.settle();
    // A QPointer turns null when its item is destroyed, so the test can watch the sheet go without
    // holding a dangling pointer.
    QPointer<QQuickItem> shown = f.find("themeSheet");
    ASSERT_NE(shown, nullptr);
    f.signOut();
    f.harness.settle();
    ASSERT_TRUE(sheet.isReady());
    // Signing out completes the sheet's task with an invalid value, so code awaiting the sheet
    // gets an answer with no choice in it. The task is moved from here, which is why isReady is
    // asked first.
    EXPECT_FALSE(testing_support::runTask(std::move(sheet)).isValid());
    // The item may be destroyed later than its task completes, so its end is polled for up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }, 2000));
    EXPECT_FALSE(fw::rootSheetHost()->sheetOpen());
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.harness.warnings().join("\n").toStdString();
}

TEST(RootOverlay, TheNoConnectionToastShowsOncePerDisconnection) {
    ChainFixture f(true);
    ASSERT_NE(f.find("appShell"), nullptr) << f.harness.warnings().join("\n").toStdString();
    // Counts what reaches the sheet host and not the calls made to Toast, so a message that was
    // held back does not show up.
    QSignalSpy toasts(fw::rootSheetHost(), &fw::SheetHost::toastRequested);
    QObject asker;
    // Builds a new exception on each call, so repeats cannot be recognised by comparing exception
    // objects.
    const auto lost = [&] { Toast::failure(&asker, std::make_exception_ptr(ApiException::networkError())); };

    f.offline();
    f.harness.settle();
    lost();
    lost();  // the next refresh fails the same way
    lost();
    EXPECT_EQ(toasts.count(), 1);
    Toast::error(&asker, QStringLiteral("Something else"));  // other messages are not held back
    EXPECT_EQ(toasts.count(), 2);

    f.online();
    f.harness.settle();
    f.offline();
    f.harness.settle();
    // Coming back online allows the message again, once. The total of 3 is one toast for the first
    // disconnection, one for the other message and one for this disconnection.
    lost();
    lost();
    EXPECT_EQ(toasts.count(), 3);
    // The same text as the first toast shows that the third one is the connection message.
    EXPECT_EQ(toasts.last().at(0).toString(), toasts.first().at(0).toString());
}
