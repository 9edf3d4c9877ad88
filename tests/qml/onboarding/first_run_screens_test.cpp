// The screens before signing in on screen, with real input: the language tap that switches the screen at once and
// Continue; the onboarding pager dragged with the mouse in both directions of reading, Next and the inert Skip of
// the last page; the splash's retry; the welcome screen's buttons and its invited form.
#include "app/core/l10n/language_settings.h"
#include "app/core/routing/app_router.h"
#include "app/core/routing/launch_flags.h"
#include "app/features/auth/presentation/welcome_screen.h"
#include "app/features/onboarding/presentation/language_screen.h"
#include "app/features/onboarding/presentation/onboarding_screen.h"
#include "app/features/onboarding/presentation/splash_screen.h"
#include "app/features/shell/presentation/language_button.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/qml/qml_harness.h"
#include "tests/support/qml/screen_fixtures.h"
#include "tests/support/run_task.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qml_support;

namespace {

// Loads one named screen fixture into a window of its own and drives it with clicks, drags and
// keys, finding items by object name. Loaded keeps the engine, the window and the fixture's owner
// alive for the test; model() leads from the root item to the C++ state, whose container holds the
// providers that tests set up and read back. The usual course is to check root, act, let the
// window settle, and compare item properties, state and providers.
struct Loaded {
    // Declared before the harness and so destroyed after it: whatever a fixture parents to it
    // outlives the engine and the window.
    QObject owner;
    QmlHarness harness;
    QQuickItem* root = nullptr;
    Loaded(const QString& name, const QString& language = "en", int width = 800) : harness(QSize(width, 800)) {
        const ScreenFixture* fixture = findScreenFixture(name);
        // An unknown name leaves root null with no QML warning to explain it, which is why root is
        // worth asserting before an item is used.
        if (!fixture) return;
        FixtureContext context{language, false, width, &owner, &harness.engine()};
        root = harness.load(fixture->url, fixture->properties(context));
        harness.settle();
        harness.grab();  // a frame before any click
    }
    // Starts at the window's content item rather than at root, so items placed in the window
    // beside the screen are found too. A name that is not there gives null.
    QQuickItem* find(const QString& name) { return findItem(harness.window().contentItem(), name); }
    template <typename M>
    M* model() {
        return root ? root->property("model").value<M*>() : nullptr;
    }
    std::string warnings() const { return harness.warnings().join("\n").toStdString(); }
    // Presses at the item's centre, moves dx pixels sideways in twelve steps and releases where
    // the last step ended. The steps let the item see a movement grow and take over the drag.
    void drag(QQuickItem* item, int dx) {
        const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(&harness.window(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 12; ++i) {
            // Multiplying before dividing keeps the steps even and the last one exact: for dx =
            // 350 the pointer is at 29, 58, 87 and so on, and at 350 when i is 12.
            QTest::mouseMove(&harness.window(), from + QPoint(dx * i / 12, 0), 16);
            harness.settle(1);
        }
        QTest::mouseRelease(&harness.window(), Qt::LeftButton, {}, from + QPoint(dx, 0), 16);
        harness.settle();
    }
};

TEST(LanguageScreen, ATapSwitchesTheScreenAtOnceAndContinueMarksTheLanguageChosen) {
    Loaded f("language", "ckb");
    ASSERT_NE(f.root, nullptr) << f.warnings();
    auto* model = f.model<LanguageScreenState>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(f.find("language_ckb")->property("selected").toBool());
    // Kept from before the tap, to prove that the title changed and was not English from the
    // start.
    const QString kurdishTitle = f.find("formPageTitle")->property("text").toString();

    f.harness.click(f.find("language_en"));
    f.harness.settle();
    EXPECT_EQ(f.find("formPageTitle")->property("text").toString().toStdString(), "Choose your language");
    EXPECT_NE(kurdishTitle, f.find("formPageTitle")->property("text").toString());
    EXPECT_TRUE(f.find("language_en")->property("selected").toBool());
    EXPECT_FALSE(f.find("language_ckb")->property("selected").toBool());
    EXPECT_FALSE(model->rightToLeft());
    fw::ProviderContainer& c = *model->container();
    // Set after the tap on English, so the true read below can only come from Continue.
    c.read(launchFlagsProvider.notifier())->setState({false, true});  // a first run: nothing chosen yet

    f.harness.click(f.find("languageContinue"));
    f.harness.settle();
    EXPECT_TRUE(c.read(launchFlagsProvider).languageChosen);
    EXPECT_EQ(c.read(languageProvider), AppLanguage::en);
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
}

TEST(LanguageScreen, TheKeyboardStaysOnTheChosenLanguageAfterTheSwitch) {
    Loaded f("language", "ckb");
    ASSERT_NE(f.root, nullptr) << f.warnings();
    f.harness.window().requestActivate();
    // Items get active focus only in the active window, so the keys below depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
    f.find("language_ckb")->forceActiveFocus(Qt::TabFocusReason);
    // The rows run ckb, ar, en: two steps down reach English, and the step up at the end reaches
    // Arabic.
    f.harness.keySettled(Qt::Key_Down);
    f.harness.keySettled(Qt::Key_Down);
    ASSERT_EQ(f.harness.focusedObjectName(), "language_en");
    f.harness.keySettled(Qt::Key_Space);
    EXPECT_TRUE(f.find("language_en")->property("selected").toBool());
    // The choice changes the texts and the reading direction of the screen that holds the focus;
    // rows made anew by that would lose it.
    EXPECT_EQ(f.harness.focusedObjectName(), "language_en");
    f.harness.keySettled(Qt::Key_Up);  // and moves on from there
    EXPECT_EQ(f.harness.focusedObjectName(), "language_ar");
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
}

TEST(OnboardingScreen, ThePagerFollowsAMouseDragInTheReadingDirection) {
    for (const QString language : {"en", "ar"}) {
        Loaded f("onboarding-1", language);
        ASSERT_NE(f.root, nullptr) << f.warnings();
        auto* model = f.model<OnboardingScreenState>();
        QQuickItem* pager = f.find("onboardingPager");
        ASSERT_NE(pager, nullptr);
        // English gives -1: the first drag goes 350 to the right and must stay on page 0, the
        // second 350 to the left and lands on page 1. Arabic gives 1 and mirrors both.
        const int forward = language == "en" ? -1 : 1;  // the next page lies at the end side
        f.drag(pager, -forward * 350);
        EXPECT_EQ(model->index(), 0) << "backwards from the first page: " << language.toStdString();
        f.drag(pager, forward * 350);
        EXPECT_EQ(model->index(), 1) << language.toStdString();
        EXPECT_TRUE(f.find("onboardingSkip")->isVisible());
        EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
    }
}

TEST(OnboardingScreen, TheArrowKeysTurnThePagesInTheReadingDirectionAndEscapeGoesBack) {
    for (const QString language : {"en", "ar"}) {
        SCOPED_TRACE(language.toStdString());
        Loaded f("onboarding-1", language);
        ASSERT_NE(f.root, nullptr) << f.warnings();
        f.harness.window().requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.harness.window()));
        auto* model = f.model<OnboardingScreenState>();
        const int forward = language == "en" ? Qt::Key_Right : Qt::Key_Left;
        const int backward = language == "en" ? Qt::Key_Left : Qt::Key_Right;
        // The steps run in order on one screen, each a key and the page expected after it.
        // Backward on page 0 stays there, forward gives 1, 2 and again 2 because that is the last
        // page, backward gives 1 and Escape 0.
        const struct {
            int key;
            int index;
        } steps[] = {{backward, 0}, {forward, 1}, {forward, 2}, {forward, 2}, {backward, 1}, {Qt::Key_Escape, 0}};
        for (const auto& step : steps) {
            f.harness.keySettled(step.key);
            EXPECT_EQ(model->index(), step.index) << "after key " << step.key;
        }
        EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
    }
}

TEST(OnboardingScreen, NextMovesOnSkipIsGoneOnTheLastPageAndGetStartedFinishes) {
    Loaded f("onboarding-1");
    ASSERT_NE(f.root, nullptr) << f.warnings();
    auto* model = f.model<OnboardingScreenState>();
    fw::ProviderContainer& c = *model->container();
    // The flags are languageChosen and onboardingSeen, in that order; the second starts false so
    // that its change at the end can be seen.
    c.read(launchFlagsProvider.notifier())->setState({true, false});
    QQuickItem* primary = f.find("onboardingPrimary");
    QQuickItem* skip = f.find("onboardingSkip");
    f.harness.click(primary);
    f.harness.settle();
    EXPECT_EQ(model->index(), 1);
    f.harness.click(primary);
    f.harness.settle();
    ASSERT_EQ(model->index(), 2);
    EXPECT_EQ(primary->property("label").toString().toStdString(), "Get started");
    EXPECT_FALSE(skip->isVisible());
    EXPECT_EQ(skip->opacity(), 0);
    // Where Skip was, a press does nothing.
    const QPoint spot = skip->mapToScene(QPointF(skip->width() / 2, skip->height() / 2)).toPoint();
    // Clicks a point of the window, worked out from the place the hidden item still has, so the
    // press goes to whatever lies there now.
    QTest::mouseClick(&f.harness.window(), Qt::LeftButton, {}, spot);
    f.harness.settle();
    EXPECT_FALSE(c.read(launchFlagsProvider).onboardingSeen);
    f.harness.click(primary);
    f.harness.settle();
    EXPECT_TRUE(c.read(launchFlagsProvider).onboardingSeen);
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
}

TEST(SplashScreen, MakesItsErrorViewOnlyWhenARestoreFails) {
    Loaded f("splash");
    ASSERT_NE(f.root, nullptr) << f.warnings();
    EXPECT_TRUE(f.find("splashBrand")->isVisible());
    EXPECT_EQ(f.find("splashError"), nullptr);
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
}

TEST(SplashScreen, RetryBringsTheBrandBackAndLeadsOn) {
    Loaded f("splash-restore-error");
    ASSERT_NE(f.root, nullptr) << f.warnings();
    EXPECT_FALSE(f.find("splashBrand")->isVisible());
    QQuickItem* error = f.find("splashError");
    ASSERT_TRUE(error && error->isVisible());
    // Searched inside the error view, so an item of the same name elsewhere in the window cannot
    // be clicked by mistake.
    QQuickItem* retry = findItem(error, "stateAction");
    ASSERT_NE(retry, nullptr);
    f.harness.click(retry);
    f.harness.settle();
    EXPECT_TRUE(f.find("splashBrand")->isVisible());
    EXPECT_FALSE(f.model<SplashScreenState>()->failed());
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
}

TEST(WelcomeScreen, SignInIsPushedAndTheInviteCodeButtonOnlyShowsWithoutAnInvitation) {
    {
        Loaded f("welcome");
        ASSERT_NE(f.root, nullptr) << f.warnings();
        EXPECT_TRUE(f.find("welcomeCreateAccount")->isVisible());
        EXPECT_TRUE(f.find("welcomeInviteCode")->isVisible());
        EXPECT_TRUE(f.find("welcomeScene")->isVisible());
        EXPECT_FALSE(f.find("welcomeInviter")->isVisible());
        fw::Router& router = f.model<WelcomeScreenState>()->container()->read(routerProvider)->router();
        f.harness.click(f.find("welcomeSignIn"));
        f.harness.settle();
        EXPECT_EQ(router.currentLocation().toStdString(), "/login");
        EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
    }
    {
        Loaded f("welcome-sign-up-off");
        EXPECT_FALSE(f.find("welcomeCreateAccount")->isVisible());
        // With Create account gone, Sign in is the main action and takes the primary look.
        EXPECT_EQ(f.find("welcomeSignIn")->property("variant").toInt(), 0 /* AppButton.Primary */);
    }
    Loaded f("welcome-invited-business");
    ASSERT_NE(f.root, nullptr) << f.warnings();
    EXPECT_FALSE(f.find("welcomeInviteCode")->isVisible());
    EXPECT_FALSE(f.find("welcomeScene")->isVisible());
    EXPECT_TRUE(f.find("welcomeInviter")->isVisible());
    EXPECT_TRUE(f.find("welcomeInviter")->property("isBusiness").toBool());
    EXPECT_NE(findItem(f.find("welcomeSubtitle"), "emphasisBadge"), nullptr);
    EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
}

TEST(LanguageButton, NamesTheCurrentLanguageInItselfAndOpensTheLanguageSheet) {
    // No overlay shows this host's sheets: the spy records the request and the test ends the sheet
    // itself with finish(). Declared ahead of the screen, the host also outlives it.
    fw::SheetHost host;
    fw::setRootSheetHost(&host);
    QSignalSpy sheets(&host, &fw::SheetHost::openRequested);
    {
        Loaded f("language-button", "ckb");
        ASSERT_NE(f.root, nullptr) << f.warnings();
        QQuickItem* button = f.find("languageButton");
        auto* model = button->findChild<LanguageButtonModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(button->property("label").toString(), QStringLiteral("کوردی (سۆرانی)"));
        f.harness.click(button);
        f.harness.settle();
        // The row is read next: its first argument is the number that finish() takes, its second
        // the sheet's file.
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets[0][1].toUrl().fileName().toStdString(), "LanguageSheet.qml");
        // The language changes through the provider while the sheet is still open, so the new
        // label comes from the language itself and not from the sheet's result.
        testing_support::runTask(model->container()->read(languageProvider.notifier())->set(AppLanguage::en));
        f.harness.settle();
        EXPECT_EQ(button->property("label").toString().toStdString(), "English");
        // An empty value ends the sheet as a dismissal does, while the button's screen is still
        // there to go on after it.
        host.finish(sheets[0][0].toInt(), QVariant());
        f.harness.settle();
        EXPECT_TRUE(f.harness.warnings().isEmpty()) << f.warnings();
    }
    fw::setRootSheetHost(nullptr);
}

}  // namespace
