// The view models of the screens before signing in: the splash over a failing restore, the first-run language
// choice, the onboarding pages with the server's slides, and the welcome screen's sign-up, invitation and
// expired-session rules.
#include "app/core/routing/app_router.h"
#include "app/core/routing/launch_flags.h"
#include "app/core/session/preferences_service.h"
#include "app/core/widgets/feedback.h"
#include "app/features/app_config/application/app_config_state.h"
#include "app/features/auth/presentation/welcome_screen.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/invitations/data/invitations_repository.h"
#include "app/features/onboarding/presentation/language_screen.h"
#include "app/features/onboarding/presentation/onboarding_screen.h"
#include "app/features/onboarding/presentation/splash_screen.h"
#include "framework/async/completer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_command.h"
#include "tests/support/test_session.h"
#include "tests/support/welcome_registry.h"

#include <QSignalSpy>
#include <QVariantMap>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

// Each start() builds a new container over the same preferences and keyring, so a test can act out
// several launches. Previews wait on completers, which lets a test look at the loading state
// before it decides the answer.
struct FirstRun : ::testing::Test {
    testing_support::TestSession parts;
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::unique_ptr<fw::ProviderContainer> c;
    fw::SheetHost host;
    // The host has to be declared before this spy: members are built in order, and the spy
    // connects to the host right here.
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};
    // What the server's slides and the inviter previews answer; each call waits on its completer.
    QList<OnboardingText> slides;
    // Looking up a code creates its completer, so the test and the provider reach the same one
    // whichever comes first.
    std::map<QString, fw::Completer<InviterPreview>> previews;
    QStringList previewCalls;
    // The provider override reads this when it is evaluated, so set it before start().
    AppFeatures features;

    FirstRun() { fw::setRootSheetHost(&host); }
    ~FirstRun() override {
        // Failing the previews and draining lets coroutines that still wait on them finish while
        // the container exists. Only then is the container dropped, and the root host, which
        // points at a member of this fixture, is cleared last.
        for (auto& [code, p] : previews) p.fail(std::make_exception_ptr(ApiException::cancelled()));
        drainEvents();
        c.reset();
        fw::setRootSheetHost(nullptr);
    }

    // Passing false leaves the stored language alone, which on fresh preferences is a true first
    // run. The preference is written before the container exists, so providers see it from their
    // first read.
    void start(bool languageChosen = true) {
        if (languageChosen) runTask(prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
        // A second call replaces the earlier container. Models hold a raw pointer to it, so let
        // them go before starting again.
        c = std::make_unique<fw::ProviderContainer>(parts.with({
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            appFeaturesProvider.overrideWith([this](fw::Ref&) { return features; }),
            onboardingTextsProvider.overrideWith(
                [this](fw::Ref&, const QString&) -> QCoro::Task<QList<OnboardingText>> { co_return slides; }),
            inviterPreviewProvider.overrideWith([this](fw::Ref&, const QString& code) {
                // Recorded before the wait, so a preview that is still loading counts as a call
                // too.
                previewCalls << code;
                return previews[code].wait();
            }),
            appRegistryProvider.overrideWithValue(testing_support::welcomeRegistry()),
        }));
    }
    template <typename M>
    std::unique_ptr<M> model() {
        auto m = std::make_unique<M>();
        m->setContainer(c.get());
        return m;
    }
    std::shared_ptr<Session> session() { return c->read(sessionProvider.notifier()); }
    void storeInvitation(const QString& code) {
        parts.keyring->entries[SecureInvitationCodeStore::kStorageKey] =
            PendingInvitationCode{code, InviteClaimMethod::link}.toJsonText();
    }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : toasts) out << t[0].toString();
        return out;
    }
};

TEST_F(FirstRun, TheSplashShowsTheBrandUnlessTheRestoreFailedAndItsRetryBringsTheBrandBack) {
    // A saved token makes the restore ask for the user, and that request is what fails here.
    // Without a token there would be nothing to restore.
    runTask(parts.tokens->save(QStringLiteral("tok")));
    parts.auth->meFailure = ApiException::networkError();
    start();
    // Waits for the failing restore to end, as the splash shows no error while it is still
    // running.
    testing_support::TestSession::settled(*c);
    auto splash = model<SplashScreenState>();
    ASSERT_TRUE(splash->failed());
    EXPECT_TRUE(splash->offline());
    EXPECT_FALSE(splash->errorTitle().isEmpty());

    parts.auth->meFailure.reset();
    parts.auth->me_ = testing_support::testUser(3);
    // Holds the user request open until the gate is completed, so the state in the middle of a
    // retry can be observed.
    parts.auth->holdMe = true;
    // Started but not yet waited for: running it to its end here would hang on the closed gate.
    auto retry = splash->retry();
    drainEvents();
    EXPECT_FALSE(splash->failed());  // restoring again: the brand
    EXPECT_TRUE(std::holds_alternative<SessionRestoring>(session()->state()));
    parts.auth->meGate.complete(true);
    // With the gate open, the command already started can run to its end and sign the user in.
    runCommand(retry);
    EXPECT_FALSE(splash->failed());
    EXPECT_TRUE(std::holds_alternative<SignedIn>(session()->state()));
}

TEST_F(FirstRun, AFirstRunSelectsKurdishATapSwitchesAtOnceAndContinueMarksItChosen) {
    start(false);
    auto screen = model<LanguageScreenState>();
    // Collects all the selected codes instead of stopping at the first, so two selected rows would
    // fail the comparison.
    auto selected = [&] {
        QStringList codes;
        for (const LanguageChoice& v : screen->choices())
            if (v.selected) codes << v.code;
        return codes;
    };
    QStringList order;
    for (const LanguageChoice& v : screen->choices()) order << v.code;
    EXPECT_EQ(order, QStringList({"ckb", "ar", "en"}));
    EXPECT_EQ(selected(), QStringList{"ckb"});
    EXPECT_EQ(screen->choices().value(0).title, "کوردی (سۆرانی)");
    EXPECT_FALSE(c->read(launchFlagsProvider).languageChosen);

    runCommand(screen->choose("en"));
    EXPECT_EQ(selected(), QStringList{"en"});
    // The tap takes effect in the running app and in the preferences together, while the launch
    // flag waits for proceed(). Setting the flag earlier would let the router leave the screen on
    // the first tap.
    EXPECT_EQ(c->read(languageProvider), AppLanguage::en);
    EXPECT_EQ(prefs->getString(QStringLiteral("language")).value_or(QString()).toStdString(), "en");
    EXPECT_FALSE(c->read(launchFlagsProvider).languageChosen);  // still on the language screen

    runCommand(screen->proceed());
    EXPECT_TRUE(c->read(launchFlagsProvider).languageChosen);
    EXPECT_EQ(c->read(languageProvider), AppLanguage::en);
    // The stored language counts as chosen at the next start.
    EXPECT_TRUE(LaunchFlags::read(*prefs).languageChosen);
}

TEST_F(FirstRun, SkipFinishesOnTheFirstPageAndDoesNothingOnTheLast) {
    start();
    {
        auto onboarding = model<OnboardingScreenState>();
        QSignalSpy moves(onboarding.get(), &OnboardingScreenState::moveTo);
        // On a page before the last, the button only asks the view to move. The index changes when
        // the pager reports back through settle(), so it follows what is really on screen.
        onboarding->primary();
        ASSERT_EQ(moves.size(), 1);
        EXPECT_EQ(moves[0][0].toInt(), 1);
        EXPECT_EQ(onboarding->index(), 0);  // the pager settles it
        // Index 2 is the last of the three pages, where the button's label and effect change.
        onboarding->settle(2);
        EXPECT_TRUE(onboarding->lastPage());
        EXPECT_EQ(onboarding->primaryLabel().toStdString(), "Get started");
        // On the last page skip() must leave the flag alone; only the primary button finishes
        // there.
        onboarding->skip();
        drainEvents();
        EXPECT_FALSE(c->read(launchFlagsProvider).onboardingSeen);
        onboarding->primary();
        drainEvents();
        EXPECT_TRUE(c->read(launchFlagsProvider).onboardingSeen);
    }
    // Both the stored preference and the live flag are put back. Otherwise the checks at the end
    // would pass on what the first half left behind.
    runTask(prefs->setBool(QStringLiteral("onboarding_seen"), false));
    c->read(launchFlagsProvider.notifier())->setState({true, false});
    auto first = model<OnboardingScreenState>();
    EXPECT_EQ(first->primaryLabel().toStdString(), "Next");
    first->skip();
    drainEvents();
    EXPECT_TRUE(c->read(launchFlagsProvider).onboardingSeen);
    EXPECT_TRUE(prefs->getBool(QStringLiteral("onboarding_seen")).value_or(false));
}

TEST_F(FirstRun, OneServerSlideReplacesOnlyPageOnesTextsAndABlankTitleKeepsTheCatalogs) {
    struct Case {
        const char* what;
        OnboardingText slide;
        std::string title, body;
    };
    // The server sends one slide for three pages, so the second and third keep the catalog's
    // texts. Within a slide each text falls back on its own: a missing title keeps the catalog's
    // title while the server's body is still used.
    const std::vector<Case> cases = {
        {"both texts",
         {QString("Your ledger 24/7"), QString("Always with you.")},
         "Your ledger 24/7",
         "Always with you."},
        {"no title", {std::nullopt, QString("Always with you.")}, "All your debts in one place", "Always with you."},
    };
    for (const Case& k : cases) {
        slides = {k.slide};
        start();
        auto onboarding = model<OnboardingScreenState>();
        // Lets the slides' coroutine deliver its answer; the pages are read only after that.
        drainEvents();
        const QList<OnboardingPageView> pages = onboarding->pages();
        ASSERT_EQ(pages.size(), 3);
        EXPECT_EQ(pages[0].title.toStdString(), k.title) << k.what;
        EXPECT_EQ(pages[0].body.toStdString(), k.body) << k.what;
        EXPECT_EQ(pages[1].title.toStdString(), "Both sides agree") << k.what;
        EXPECT_EQ(pages[2].body.toStdString(), "Kivora never moves money. It keeps the record and reminds you on time.")
            << k.what;
    }
}

TEST_F(FirstRun, WithRegistrationOffOnlyAPrimarySignInAndTheButtonsPushTheirRoutes) {
    struct Case {
        // Sign-up needs registration and at least one of email or phone. With registration on and
        // only phone allowed it is available; with both ways off it is not, and with registration
        // off the other two do not matter.
        bool registration, email, phone, signUp;
    };
    for (const Case k : {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, true},
                         Case{true, false, false, false}}) {
        // Each round begins from the defaults, so nothing but the three switches differs between
        // cases.
        features = AppFeatures{};
        features.registration = k.registration;
        features.emailSignup = k.email;
        features.phoneSignup = k.phone;
        start();
        EXPECT_EQ(model<WelcomeScreenState>()->signUpAvailable(), k.signUp) << k.registration << k.email << k.phone;
    }
    // Without this flag the router would lead to the onboarding instead of leaving the welcome
    // screen open.
    runTask(prefs->setBool(QStringLiteral("onboarding_seen"), true));
    start();
    // The restore has to end before navigating, because the router keeps the app on the splash
    // while it runs.
    testing_support::TestSession::settled(*c);
    auto& router = c->read(routerProvider)->router();
    router.go(QStringLiteral("/welcome"));
    drainEvents();
    auto welcome = model<WelcomeScreenState>();
    welcome->signIn();
    drainEvents();
    EXPECT_EQ(router.currentLocation().toStdString(), "/login");
    // Going back works because signIn() put the login page on top of the welcome screen.
    router.pop();
    drainEvents();
    // The features still hold the last case, in which sign-up is unavailable. The method navigates
    // all the same, as the availability only tells the view whether to offer the button.
    welcome->createAccount();
    drainEvents();
    EXPECT_EQ(router.currentLocation().toStdString(), "/register");
}

TEST_F(FirstRun, APendingInvitationHidesTheInviteCodeButtonWhileItsPreviewLoadsThenGreetsWithTheInviter) {
    storeInvitation(QStringLiteral("KV-SHP7K3"));
    start();
    auto welcome = model<WelcomeScreenState>();
    drainEvents();
    // A pending code is enough to hide the button, even before anyone knows whose invitation it
    // is.
    EXPECT_FALSE(welcome->showInviteCode());
    EXPECT_FALSE(welcome->invited());  // loading: the ordinary scene and texts
    EXPECT_EQ(welcome->title().toStdString(), "Clear accounts, lasting friendships");
    // Title, button and greeting all depend on the preview, yet it is asked for once.
    EXPECT_EQ(previewCalls, QStringList{"KV-SHP7K3"});

    // The answer has a name and no avatar, and the account type is what makes the scene a business
    // one.
    previews["KV-SHP7K3"].complete({QStringLiteral("Lana Shop"), std::nullopt, AccountType::business});
    drainEvents();
    EXPECT_TRUE(welcome->invited());
    EXPECT_TRUE(welcome->inviterBusiness());
    EXPECT_EQ(welcome->title().toStdString(), "Welcome 👋");
    // The name part must be an exact prefix of the subtitle, so a view can set it apart from the
    // rest of the sentence.
    EXPECT_TRUE(welcome->subtitle().startsWith(welcome->subtitleName()));
    EXPECT_TRUE(welcome->subtitleName().contains("Lana Shop"));
    EXPECT_TRUE(welcome->subtitle().endsWith(" recorded a debt with you on Kivora. Sign in to see it."));
    EXPECT_FALSE(welcome->showInviteCode());
}

TEST_F(FirstRun, AnUnknownCodeIsForgottenAndAnyOtherPreviewFailureKeepsTheInvitation) {
    struct Case {
        const char* what;
        ApiException failure;
        bool forgotten;
    };
    // Only the server's word that the code does not exist drops it. Being offline or a server
    // error says nothing about the code, so the invitation is kept for a later try.
    const std::vector<Case> cases = {
        {"unknown code", ApiException(404, QStringLiteral("INVITE_NOT_FOUND")), true},
        {"offline", ApiException::networkError(), false},
        {"server error", ApiException(500, QStringLiteral("SERVER_ERROR")), false},
    };
    for (const Case& k : cases) {
        parts = testing_support::TestSession{};
        // A completer that has failed stays failed, so the next case needs a new one for the same
        // code.
        previews.clear();
        storeInvitation(QStringLiteral("KV-RWA4M9"));
        start();
        auto welcome = model<WelcomeScreenState>();
        drainEvents();
        ASSERT_FALSE(welcome->showInviteCode()) << k.what;
        previews["KV-RWA4M9"].fail(std::make_exception_ptr(k.failure));
        drainEvents();
        EXPECT_FALSE(welcome->invited()) << k.what;
        EXPECT_EQ(welcome->title().toStdString(), "Clear accounts, lasting friendships") << k.what;
        // When the invitation is kept, the button stays hidden although there is no inviter to
        // greet with.
        EXPECT_EQ(welcome->showInviteCode(), k.forgotten) << k.what;
        EXPECT_EQ(c->read(pendingInvitationProvider).has_value(), !k.forgotten) << k.what;
        // The code must go from the keyring as well as from the state, or the next start would
        // load it again.
        EXPECT_EQ(parts.keyring->entries.count(SecureInvitationCodeStore::kStorageKey) == 0, k.forgotten) << k.what;
    }
}

TEST_F(FirstRun, TheExpiredMessageShowsOncePerAppearanceAndNotAfterASignOut) {
    start();
    testing_support::TestSession::signIn(*c, testing_support::testUser(4));
    // Ending the session this way, and not by a sign-out, is what gives the welcome screen
    // something to tell.
    runTask(session()->expire());
    const std::string expired = "Your session ended. Please sign in again.";
    {
        auto welcome = model<WelcomeScreenState>();
        runCommand(welcome->appeared());
        // The same view model stands for one appearance, so the second call adds no toast.
        runCommand(welcome->appeared());
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts[0][0].toString().toStdString(), expired);
        EXPECT_EQ(toasts[0][1].toInt(), int(ToastKind::Info));
    }
    // A new view model shows the message again, so the reason is kept with the session and not
    // used up by the first toast.
    runCommand(model<WelcomeScreenState>()->appeared());  // a new appearance
    EXPECT_EQ(toasts.size(), 2);

    testing_support::TestSession::signIn(*c, testing_support::testUser(4));
    testing_support::TestSession::signOut(*c);
    runCommand(model<WelcomeScreenState>()->appeared());
    // The sign-out replaces the expiry as the reason for being signed out, so the count stays at
    // two.
    EXPECT_EQ(toasts.size(), 2);
}

}  // namespace
