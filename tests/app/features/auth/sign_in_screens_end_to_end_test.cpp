// The sign-in screens' view models against the fake product API over a real socket, through the app's REST
// client, session and router: a password sign-in reaching home through the gates, a code sign-in, a forgotten
// password reset (with a throttled resend) and the new password signing in, a number the server sends SMS to
// whatever was asked, and a suspended account.
#include "app/core/session/otp_cooldowns.h"
#include "app/features/auth/presentation/code_sign_in_screen.h"
#include "app/features/auth/presentation/forgot_password_screen.h"
#include "app/features/auth/presentation/login_screen.h"
#include "app/features/auth/presentation/reset_password_screen.h"
#include "framework/platform/app_clock.h"
#include "tests/support/loopback_app.h"
#include "tests/support/run_command.h"

using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;
using fake_api::AuthRoutes;

namespace {

// Drives the sign-in view models against the fake product API and checks where the user lands. A
// test makes a screen model from this fixture, edits its fields, runs submit() to its end, then
// reads the router, the session or the recorded toasts and sheets. The login passes from screen to
// screen as the extra of the pushed route, so topText() has to be read while that route is on top
// and handed to setLogin(). drainEvents() lets the navigation that follows a command settle before
// the location is compared.
struct Loopback : testing_support::LoopbackApp {
    Loopback() {
        router().go(QStringLiteral("/login"));
        drainEvents();
    }

    QString top() { return router().rootStack().back().state.location; }
    QString topText() {
        // The pointer form of any_cast gives null when the extra is missing or holds another type,
        // so such a page reads as an empty login instead of throwing.
        const auto* text = std::any_cast<QString>(&router().rootStack().back().state.extra);
        return text ? *text : QString();
    }
    bool signedIn() { return std::holds_alternative<SignedIn>(container->read(sessionProvider)); }
    void signOut() { runTask(container->read(sessionProvider.notifier())->signOut()); }

    void passwordSignIn(LoginScreenState& login, const QString& address, const QString& password) {
        // toggleMode() flips the mode, so it is called only from code mode; a second sign-in on
        // the same model stays in password mode.
        if (!login.passwordMode()) login.toggleMode();
        login.email()->edit(address);
        login.password()->edit(password);
        runCommand(login.submit());
    }
};

TEST(SignInEndToEnd, PasswordAndCodeSignInsReachHomeThroughTheGates) {
    Loopback e;
    auto login = e.make<LoginScreenState>();
    e.passwordSignIn(*login, QStringLiteral(" Shilan@Example.com "), AuthRoutes::kDemoPassword);
    drainEvents();
    EXPECT_TRUE(e.signedIn()) << login->generalError().toStdString();
    EXPECT_EQ(e.router().currentLocation().toStdString(), "/home");
    e.signOut();
    drainEvents();

    // Signing out is followed by an explicit move to the login page, so the code screen is opened
    // from there and not from wherever the session change led.
    e.router().go(QStringLiteral("/login"));
    drainEvents();
    auto codeLogin = e.make<LoginScreenState>();
    codeLogin->setMethod(LoginScreenState::Phone);
    // A local number typed with spaces: the leading 0 gives way to +964, so the next screen
    // receives +9647501234567.
    codeLogin->phone()->edit(QStringLiteral("0750 123 4567"));
    runCommand(codeLogin->submit());
    ASSERT_EQ(e.top().toStdString(), "/login/code");
    EXPECT_EQ(e.topText().toStdString(), "+9647501234567");
    auto code = e.make<CodeSignInScreenState>();
    code->setLogin(e.topText());
    EXPECT_TRUE(code->resendDeadline().isValid());  // the login screen's code counts down here

    // The expired code is tried first to show that the same model recovers: the refusal stands at
    // the code, and a new code can be sent without reopening the screen.
    code->editCode(AuthRoutes::kExpiredCode);
    runCommand(code->submit());
    EXPECT_FALSE(code->codeError().isEmpty());
    EXPECT_EQ(code->generalError(), "");
    code->editCode(AuthRoutes::kCode);
    runCommand(code->submit());
    drainEvents();
    EXPECT_TRUE(e.signedIn());
    EXPECT_EQ(e.router().currentLocation().toStdString(), "/home");
}

TEST(SignInEndToEnd, AForgottenPasswordIsResetWithAThrottledResendAndTheNewOneSignsIn) {
    Loopback e;
    e.router().push(QStringLiteral("/forgot-password"));
    drainEvents();
    auto forgot = e.make<ForgotPasswordScreenState>();
    forgot->loginField()->edit(QStringLiteral(" shilan@example.com "));
    runCommand(forgot->submit());
    ASSERT_EQ(e.top().toStdString(), "/reset-password");
    auto reset = e.make<ResetPasswordScreenState>();
    reset->setLogin(e.topText());

    e.product.auth().throttle(QStringLiteral("/auth/password/forgot"), 120);
    runCommand(reset->resend());
    EXPECT_EQ(e.toasts.count(), 0);
    // The throttled resend leaves its deadline under "reset:" plus the trimmed login. The check
    // asks for more than 110 of the 120 seconds, which leaves room for time passing during the
    // test.
    const auto until =
        e.container->read(otpCooldownsProvider.notifier())->until(QStringLiteral("reset:shilan@example.com"));
    ASSERT_TRUE(until);
    EXPECT_GT(*until, AppClock::now() + std::chrono::seconds(110));
    // The stored deadline still lies ahead, yet this resend goes out: resend() itself does not
    // wait for the countdown.
    runCommand(reset->resend());  // the throttle is over
    ASSERT_EQ(e.toasts.count(), 1);
    EXPECT_EQ(e.toasts[0][0].toString(), "We sent you a code.");

    reset->editCode(QStringLiteral("111111"));
    reset->newPassword()->edit(QStringLiteral("NewPass2026"));
    reset->confirmation()->edit(QStringLiteral("NewPass2026"));
    runCommand(reset->submit());
    EXPECT_FALSE(reset->codeError().isEmpty());  // OTP_INVALID at the code
    reset->editCode(AuthRoutes::kCode);
    runCommand(reset->submit());
    drainEvents();
    EXPECT_EQ(e.toasts.count(), 2);
    // One page on the stack means that the forgot and reset pages are gone, so going back cannot
    // reopen them.
    ASSERT_EQ(e.router().rootStack().size(), 1u);
    EXPECT_EQ(e.top().toStdString(), "/login");
    EXPECT_FALSE(e.signedIn());

    auto login = e.make<LoginScreenState>();
    e.passwordSignIn(*login, QStringLiteral("shilan@example.com"), AuthRoutes::kDemoPassword);
    EXPECT_FALSE(e.signedIn());  // the old password no longer works
    // A wrong password is reported beside the address, not beside the password.
    EXPECT_FALSE(login->email()->errorText().isEmpty());
    login->email()->edit(QStringLiteral("shilan@example.com"));
    e.passwordSignIn(*login, QStringLiteral("shilan@example.com"), QStringLiteral("NewPass2026"));
    EXPECT_TRUE(e.signedIn());
}

TEST(SignInEndToEnd, ANumberWithoutWhatsAppGetsItsCodeBySmsAndASuspendedAccountItsSheet) {
    Loopback e;
    auto code = e.make<CodeSignInScreenState>();
    code->setLogin(AuthRoutes::kSmsOnlyPhone);
    // WhatsApp is asked for, but the answer names SMS, and both the channel and the sentence
    // follow the answer.
    runCommand(code->resendVia("whatsapp"));
    EXPECT_EQ(code->channel(), PhoneChannel::sms);
    EXPECT_TRUE(code->sentence().startsWith("We sent a code by SMS"));

    auto login = e.make<LoginScreenState>();
    e.passwordSignIn(*login, QStringLiteral("aram@example.com"), AuthRoutes::kDemoPassword);
    drainEvents();
    EXPECT_FALSE(e.signedIn());
    ASSERT_EQ(e.sheets.count(), 1);
    // The third argument of the open request is the map of properties given to the sheet; the
    // contact details are read from it.
    const QVariantMap sheet = e.sheets[0][2].toMap();
    EXPECT_EQ(sheet.value("whatsapp").toString(), "+9647501112233");
    EXPECT_EQ(sheet.value("email").toString(), "support@kivora.example");
    EXPECT_EQ(login->generalError(), "");
}

}  // namespace
