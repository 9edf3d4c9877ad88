// The account steps' view models against the fake product API over a real socket, through the app's REST client,
// session and router, on a test clock the fake API shares: registering by e-mail and by phone, each verified at
// "/verify" and moved on to home, and the username gate with a name taken meanwhile and then a free one.
#include "app/core/session/otp_cooldowns.h"
#include "app/features/auth/presentation/account_steps/choose_username_screen.h"
#include "app/features/auth/presentation/account_steps/register_screen.h"
#include "app/features/auth/presentation/account_steps/verify_screen.h"
#include "app/features/auth/presentation/login_screen.h"
#include "framework/platform/app_timer.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

using namespace std::chrono_literals;
using fake_api::AuthRoutes;
using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

// The clock comes first: the client and the fake API both read it.
struct Loopback {
    fw::ManualClock clock;
    testing_support::LoopbackApp app;

    Loopback() {
        router().go(QStringLiteral("/welcome"));
        drainEvents();
    }
    template <typename M>
    std::unique_ptr<M> make() {
        return app.make<M>();
    }
    fw::Router& router() { return app.router(); }
    QString location() { return app.location(); }
    std::optional<User> user() { return app.user(); }

    std::unique_ptr<RegisterScreenState> registration(const QString& username) {
        router().push(QStringLiteral("/register"));
        drainEvents();
        auto form = make<RegisterScreenState>();
        form->name()->edit(QStringLiteral("Nerin Dosk"));
        form->username()->edit(username);
        form->password()->edit(QStringLiteral("Kivora2026"));
        form->confirmation()->edit(QStringLiteral("Kivora2026"));
        return form;
    }
    // Types a username and lets its check run: the pause, then the loopback's answer.
    void typeUsername(ChooseUsernameScreenState& screen, const QString& name) {
        UsernameFieldModel* field = screen.usernameField();
        QSignalSpy changes(field, &UsernameFieldModel::changed);
        screen.username()->edit(name);
        clock.advance(450ms);
        while (field->checking() && changes.wait(5000)) {}
        EXPECT_FALSE(field->checking()) << name.toStdString();
    }
    // The code is typed; after the verified view's pause the gates move on.
    void verifyWithTheDemoCode(VerifyScreenState& verify) {
        verify.editCode(AuthRoutes::kCode);
        runCommand(verify.verify());
        ASSERT_TRUE(verify.verified()) << verify.codeError().toStdString();
        drainEvents();
        EXPECT_EQ(location().toStdString(), "/verify");  // the verified view shows first
        clock.advance(1500ms);
        drainEvents();
    }
};

TEST(AccountStepsEndToEnd, RegisterByEmailVerifyAndReachHome) {
    Loopback e;
    auto form = e.registration(QStringLiteral("nerin.d"));
    form->email()->edit(QStringLiteral(" nerin.d@example.com "));
    runCommand(form->submit());
    drainEvents();
    ASSERT_EQ(e.location().toStdString(), "/verify") << form->generalError().toStdString();
    EXPECT_EQ(e.user()->email, QStringLiteral("nerin.d@example.com"));
    EXPECT_FALSE(e.user()->phone);

    // The registration's own code is on its way: the page sends none and counts down.
    auto verify = e.make<VerifyScreenState>();
    verify->start();
    drainEvents();
    EXPECT_FALSE(verify->sending());
    EXPECT_EQ(verify->channelText(), "email");
    EXPECT_TRUE(verify->resendDeadline().isValid());
    EXPECT_FALSE(verify->bothContacts());

    verify->editCode(AuthRoutes::kExpiredCode);
    runCommand(verify->verify());
    EXPECT_EQ(verify->codeError(), "This code has expired. Ask for a new one.");

    e.verifyWithTheDemoCode(*verify);
    EXPECT_TRUE(e.user()->emailVerified);
    EXPECT_EQ(e.location().toStdString(), "/home");
}

TEST(AccountStepsEndToEnd, RegisterByPhoneResendBySmsAndVerify) {
    Loopback e;
    auto form = e.registration(QStringLiteral("nerin.p"));
    form->switchContact();
    form->phone()->edit(QStringLiteral("0750 987 6543"));
    runCommand(form->submit());
    drainEvents();
    ASSERT_EQ(e.location().toStdString(), "/verify") << form->generalError().toStdString();
    EXPECT_EQ(e.user()->phone, QStringLiteral("+9647509876543"));

    auto verify = e.make<VerifyScreenState>();
    verify->start();
    drainEvents();
    EXPECT_EQ(verify->channelText(), "sms");
    EXPECT_EQ(verify->phoneChannelText(), "whatsapp");
    EXPECT_TRUE(verify->resendDeadline().isValid());

    // After the minute, "Send by SMS": the server answers by SMS and the page follows.
    e.clock.advance(61s);
    EXPECT_FALSE(verify->resendDeadline().isValid());
    runCommand(verify->resendVia("sms"));
    EXPECT_EQ(verify->phoneChannelText(), "sms");
    EXPECT_TRUE(verify->sentence().startsWith("We sent a code by SMS")) << verify->sentence().toStdString();
    ASSERT_EQ(e.app.toasts.count(), 1);
    EXPECT_TRUE(verify->resendDeadline().isValid());

    // Asked again at once (as a second window would), the server refuses and the countdown takes its delay.
    e.clock.advance(20s);
    runCommand(verify->resendVia("sms"));
    EXPECT_EQ(e.app.toasts.count(), 1);
    const auto until = e.app.container->read(otpCooldownsProvider.notifier())->until(QStringLiteral("verify:sms"));
    ASSERT_TRUE(until);
    EXPECT_EQ(*until, e.clock.now() + 40s);

    e.verifyWithTheDemoCode(*verify);
    EXPECT_TRUE(e.user()->phoneVerified);
    EXPECT_EQ(e.location().toStdString(), "/home");
}

TEST(AccountStepsEndToEnd, TheProposedUsernameIsReplacedAfterANameTakenMeanwhile) {
    Loopback e;
    e.router().go(QStringLiteral("/login"));
    drainEvents();
    auto login = e.make<LoginScreenState>();
    if (!login->passwordMode()) login->toggleMode();
    login->email()->edit(QStringLiteral("dilan@example.com"));
    login->password()->edit(AuthRoutes::kDemoPassword);
    runCommand(login->submit());
    drainEvents();
    ASSERT_EQ(e.location().toStdString(), "/choose-username");

    auto choose = e.make<ChooseUsernameScreenState>();
    EXPECT_EQ(choose->username()->text(), "dilan.rashid4");
    EXPECT_EQ(choose->usernameField()->mark(), UsernameFieldModel::Mark::Available);

    // A demo name is taken, with the server's alternatives.
    e.typeUsername(*choose, QStringLiteral("shilan"));
    EXPECT_EQ(choose->usernameField()->mark(), UsernameFieldModel::Mark::Taken);
    EXPECT_FALSE(choose->usernameField()->suggestions().isEmpty());

    e.typeUsername(*choose, QStringLiteral("dilan.r"));
    EXPECT_EQ(choose->usernameField()->mark(), UsernameFieldModel::Mark::Available);

    // Someone takes it before "Continue".
    e.app.product.auth().addAccount({{"name", "Dilan Rauf"}, {"username", "dilan.r"}, {"email", "rauf@example.com"}},
                                    AuthRoutes::kDemoPassword);
    runCommand(choose->submit());
    drainEvents();
    // In the language the request asked for, as the service answers.
    const auto asked = std::find_if(e.app.server.requests().crbegin(), e.app.server.requests().crend(),
                                    [](const auto& r) { return r.method == "PATCH" && r.rawPath == "/api/v1/me"; });
    ASSERT_NE(asked, e.app.server.requests().crend());
    EXPECT_EQ(choose->username()->errorText(),
              fake_api::say(fake_api::languageOf(*asked), QStringLiteral("The username has already been taken.")));
    EXPECT_EQ(choose->generalError(), "");
    EXPECT_EQ(e.location().toStdString(), "/choose-username");

    choose->username()->edit(QStringLiteral("dilan.rashid"));
    runCommand(choose->submit());
    drainEvents();
    EXPECT_EQ(e.user()->username, QStringLiteral("dilan.rashid"));
    EXPECT_EQ(e.location().toStdString(), "/home");
}

}  // namespace
