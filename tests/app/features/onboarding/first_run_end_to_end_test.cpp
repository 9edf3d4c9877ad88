// The first run against the fake product API over a real socket, through the app's REST client, session and
// router, with fresh preferences: splash, language, onboarding with the server's slides, welcome; the second
// start; and the welcome screen's pending invitation, greeted or forgotten.
#include "app/features/auth/presentation/welcome_screen.h"
#include "app/features/invitations/application/pending_invitation.h"
#include "app/features/onboarding/presentation/language_screen.h"
#include "app/features/onboarding/presentation/onboarding_screen.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"
#include "tests/support/welcome_registry.h"

#include <QTest>
#include <QVariantMap>
#include <gtest/gtest.h>

using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

// One instance stands for one device: each start() launches the app again over the same server,
// preferences and keyring, which is how the second starts below find what the first left behind.
struct Loopback : testing_support::LoopbackApp {
    // The base class is built first, so the server's origin is known here. The fake product needs
    // it for the absolute links it returns, such as the inviter's avatar.
    Loopback() : LoopbackApp(FirstStart{}) { product.setOrigin(server.origin()); }

    // A start of the app on this device; the router follows the restoring session.
    void start() {
        launch({appRegistryProvider.overrideWithValue(testing_support::welcomeRegistry())});
        router();
    }
    std::string at() { return location().toStdString(); }
    // Keeps the event loop running while it waits, which the socket replies need, and gives up
    // after five seconds.
    bool waitFor(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }
    // Writes the entry straight into the keyring in the stored JSON form. Call it before start(),
    // so that the launch finds the code.
    void storeInvitation(const QString& code) {
        parts.keyring->entries[SecureInvitationCodeStore::kStorageKey] =
            PendingInvitationCode{code, InviteClaimMethod::link}.toJsonText();
    }
};

TEST(FirstRunEndToEnd, SplashLanguageOnboardingWithTheServersSlidesThenWelcomeAndTheSecondStartGoesStraightThere) {
    Loopback e;
    e.start();
    EXPECT_EQ(e.at(), "/splash");  // restoring
    ASSERT_TRUE(e.waitFor([&] { return e.at() == "/language"; })) << e.at();
    EXPECT_EQ(e.container->read(languageProvider), AppLanguage::ckb);
    EXPECT_EQ(layoutDirectionOf(e.container->read(languageProvider)), Qt::RightToLeft);
    {
        auto language = e.make<LanguageScreenState>();
        EXPECT_EQ(language->language().toStdString(), "ckb");
        runCommand(language->choose("en"));
        drainEvents();
        // Choosing switches the language at once but does not count as finished, so the router
        // stays here until proceed().
        EXPECT_EQ(e.at(), "/language");
        EXPECT_EQ(language->language().toStdString(), "en");
        runCommand(language->proceed());
        drainEvents();
    }
    ASSERT_EQ(e.at(), "/onboarding");
    {
        auto onboarding = e.make<OnboardingScreenState>();
        auto firstTitle = [&] { return onboarding->pages().value(0).title; };
        // The first page can show the catalog's text until the server's slides arrive, so the
        // title is polled rather than read once.
        ASSERT_TRUE(e.waitFor([&] { return firstTitle() == "Every lend and borrow, written down"; }))
            << firstTitle().toStdString();
        const auto asked = std::find_if(e.server.requests().begin(), e.server.requests().end(),
                                        [](const auto& r) { return r.rawPath == "/api/v1/app/onboarding"; });
        ASSERT_NE(asked, e.server.requests().end());
        // The slides must be asked for in the language just chosen, not in the Kurdish the first
        // run began with.
        EXPECT_EQ(asked->header("accept-language").value_or("").toStdString(), "en");
        onboarding->skip();
        drainEvents();
    }
    ASSERT_TRUE(e.waitFor([&] { return e.at() == "/welcome"; })) << e.at();

    // The language and the finished onboarding were stored by the first start, so this one needs
    // no input to reach the welcome screen.
    e.start();
    ASSERT_TRUE(e.waitFor([&] { return e.at() == "/welcome"; })) << e.at();
    EXPECT_EQ(e.container->read(languageProvider), AppLanguage::en);
}

TEST(FirstRunEndToEnd, AStoredInvitationGreetsWithTheInviterAndAnUnknownCodeIsForgotten) {
    Loopback e;
    // With both preferences stored before the start, the router passes over the language and
    // onboarding screens.
    runTask(e.prefs->setString(QStringLiteral("language"), QStringLiteral("en")));
    runTask(e.prefs->setBool(QStringLiteral("onboarding_seen"), true));
    e.storeInvitation(fake_api::WelcomeRoutes::kPersonalCode);
    e.start();
    ASSERT_TRUE(e.waitFor([&] { return e.at() == "/welcome"; })) << e.at();
    {
        auto welcome = e.make<WelcomeScreenState>();
        ASSERT_TRUE(e.waitFor([&] { return welcome->invited(); }));
        EXPECT_EQ(welcome->inviterName().toStdString(), "Rawa Karim");
        EXPECT_EQ(welcome->inviterAvatarUrl().toStdString(),
                  (e.server.origin() + "/media/avatars/rawa.jpg").toStdString());
        EXPECT_FALSE(welcome->inviterBusiness());
        EXPECT_FALSE(welcome->showInviteCode());
    }

    // Replaces the stored invitation with a code the server does not know, then starts again.
    e.storeInvitation(QStringLiteral("KV-2345AB"));
    e.start();
    ASSERT_TRUE(e.waitFor([&] { return e.at() == "/welcome"; })) << e.at();
    auto welcome = e.make<WelcomeScreenState>();
    // The button stays hidden while an invitation is pending, so its return shows that the code
    // was dropped from the state.
    ASSERT_TRUE(e.waitFor([&] { return welcome->showInviteCode(); }));
    EXPECT_FALSE(welcome->invited());
    // The keyring entry is waited for separately, as its removal may finish after the screen has
    // changed.
    EXPECT_TRUE(e.waitFor([&] { return e.parts.keyring->entries.count(SecureInvitationCodeStore::kStorageKey) == 0; }));
    const auto asked = std::count_if(e.server.requests().begin(), e.server.requests().end(),
                                     [](const auto& r) { return r.rawPath == "/api/v1/invitations/KV-2345AB"; });
    // An unknown code is a final answer, so the preview is not requested a second time.
    EXPECT_EQ(asked, 1);
}

}  // namespace
