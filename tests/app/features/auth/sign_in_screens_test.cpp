// The login, code sign-in and password reset screens' view models over a fake account service, the real
// cooldowns on a test clock and the app's router.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/routing/app_router.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/widgets/code_entry.h"
#include "app/features/app_config/application/app_config_state.h"
#include "app/features/auth/presentation/code_sign_in_screen.h"
#include "app/features/auth/presentation/forgot_password_screen.h"
#include "app/features/auth/presentation/login_screen.h"
#include "app/features/auth/presentation/reset_password_screen.h"
#include "framework/async/completer.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;

namespace {

// Checks what the sign-in screens send, what they show and where they lead, without a network.
// Accounts records each call and gives the answer or refusal that the test has set; Screens puts
// it in a provider container with in-memory preferences, a test session, the router and a spied
// sheet host. Models made from one Screens share its container, so a deadline recorded by one
// screen is seen by the next. Tests that depend on time create the manual clock before Screens and
// move it by hand.
const QString lri = QString(QChar(0x2066)), pdi = QString(QChar(0x2069));

// Builds the body of a validation refusal, in which "errors" maps a field name to a list of
// messages, here just one. The field name decides where a screen shows it: "login" lands on the
// address of the login form but under the code boxes of the code screen.
ApiException fieldRefusal(const QString& field, const QString& message) {
    const nlohmann::ordered_json body{{"code", "VALIDATION_FAILED"},
                                      {"message", "The given data was invalid."},
                                      {"errors", {{field.toStdString(), {message.toStdString()}}}}};
    return ApiException::fromResponse(&body, std::nullopt, 422);
}

// Records every call as a line; answers the ready account, or throws the refusal set for the call.
class Accounts : public testing_support::FakeAuthRepository {
public:
    // One line per call, written before any refusal or wait, so refused calls count too and an
    // empty list proves that the screen stopped the submit itself.
    QStringList sent;
    // Stays set until a test replaces or resets it, so each later call is refused in the same way.
    std::optional<ApiException> refuse;
    OtpTiming timing;
    std::optional<QString> message;
    // Holds password sign-in, code sign-in and password reset at the gate, which lets a test look
    // at a command in mid-flight. The two calls that send codes ignore it.
    bool hold = false;
    fw::Completer<bool> gate;

    QCoro::Task<AuthResponse> login(QString login, QString password) override {
        sent << "login " + login + " " + password;
        co_return co_await answer();
    }
    QCoro::Task<ApiResponse<OtpTiming>> sendSignInCode(QString login, std::optional<PhoneChannel> via) override {
        // A dash records that no channel was asked for, which keeps a plain resend apart from one
        // that names a channel.
        sent << "send " + login + " " + (via ? via->wire() : QStringLiteral("-"));
        // Thrown inside the coroutine, the refusal reaches the caller when it awaits the task, as
        // a failed request would.
        if (refuse) throw *refuse;
        co_return ApiResponse<OtpTiming>{timing, message};
    }
    QCoro::Task<AuthResponse> signInWithCode(QString code, QString login) override {
        sent << "code " + code + " " + login;
        co_return co_await answer();
    }
    QCoro::Task<ApiResponse<OtpTiming>> forgotPassword(QString login, std::optional<PhoneChannel> via) override {
        sent << "forgot " + login + " " + (via ? via->wire() : QStringLiteral("-"));
        if (refuse) throw *refuse;
        co_return ApiResponse<OtpTiming>{timing, message};
    }
    QCoro::Task<ApiResponse<NoData>> resetPassword(QString code, QString login, QString password,
                                                   QString confirmation) override {
        sent << QStringList{"reset", code, login, password, confirmation}.join(' ');
        // The gate comes before the refusal check, so a refusal set while the call is held still
        // takes effect.
        if (hold) co_await gate.wait();
        if (refuse) throw *refuse;
        co_return ApiResponse<NoData>{{}, message};
    }

private:
    // Shared by password and code sign-in, so both end in the same account, number 3, and obey the
    // same gate and refusal.
    QCoro::Task<AuthResponse> answer() {
        if (hold) co_await gate.wait();
        if (refuse) throw *refuse;
        co_return AuthResponse{QStringLiteral("tok"), QStringLiteral("Bearer"), testing_support::testUser(3), false,
                               false};
    }
};

// One screen test's world. The order of the members matters: the account service, preferences and
// session come before the container built from them, and the host before the spies that watch it.
// Members are destroyed in reverse, so the container goes before the things it was given.
struct Screens {
    std::shared_ptr<Accounts> accounts = std::make_shared<Accounts>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    testing_support::TestSession session;
    fw::ProviderContainer container;
    fw::SheetHost host;
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};
    QSignalSpy sheets{&host, &fw::SheetHost::openRequested};

    // The feature switches are fixed when the container is built, so a test that needs other
    // switches makes another Screens.
    explicit Screens(AppFeatures features = {})
        : container(
              session.with({appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
                            appFeaturesProvider.overrideWithValue(features),
                            authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(accounts))})) {
        // The preferences are written before the session settles and the first page opens. English
        // is needed because the tests compare whole English sentences.
        runTask(prefs->setString("language", "en"));
        runTask(prefs->setBool("onboarding_seen", true));
        testing_support::TestSession::settled(container);
        // The root host is global, not part of the container: with two Screens alive, the one made
        // last is the one registered.
        fw::setRootSheetHost(&host);
        router().go("/login");
        drainEvents();
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the host still exists.
    ~Screens() { fw::setRootSheetHost(nullptr); }

    template <typename M>
    std::unique_ptr<M> make() {
        // The container is handed over before the model reaches the test, since the model finds
        // its services there. A model must not outlive its Screens; tests declare it afterwards,
        // so it is destroyed first.
        auto m = std::make_unique<M>();
        m->setContainer(&container);
        return m;
    }
    fw::Router& router() { return container.read(routerProvider)->router(); }
    QString top() { return router().rootStack().back().state.location; }
    QString topLogin() {
        const auto* text = std::any_cast<QString>(&router().rootStack().back().state.extra);
        // A page opened without a login reads as "(none)", which cannot be confused with an empty
        // login.
        return text ? *text : QStringLiteral("(none)");
    }
    std::shared_ptr<OtpCooldowns> cooldowns() { return container.read(otpCooldownsProvider.notifier()); }
    bool signedIn() { return std::holds_alternative<SignedIn>(container.read(sessionProvider)); }
};

}  // namespace

TEST(CodePieces, ChannelsKeysAndSentences) {
    // Only the exact lower-case word "sms" selects SMS. Upper case, a null string and an absent
    // value do not, so an unexpected word from the server cannot switch the channel to SMS.
    for (const auto& [word, sms] :
         std::vector<std::pair<std::optional<QString>, bool>>{{QStringLiteral("sms"), true},
                                                              {QStringLiteral("whatsapp"), false},
                                                              {QStringLiteral("SMS"), false},
                                                              {QString(), false},
                                                              {std::nullopt, false}})
        EXPECT_EQ(PhoneChannel::fromApi(word) == PhoneChannel::sms, sms) << word.value_or("(absent)").toStdString();

    EXPECT_EQ(CodeSignIn::cooldownKey("+9647501234567"), "signin:+9647501234567");
    EXPECT_EQ(CodeSignIn::cooldownKey("Ana@Example.com"), "signin:Ana@Example.com");

    // The catalogue is held in its own variable because the reference taken from it must stay
    // valid for the whole test.
    const auto catalog = lookupAppLocalizations(u"en");
    const auto& en = *catalog;
    // No-break spaces keep a number on one line. The isolate marks U+2066 and U+2069 around it
    // keep it reading left to right inside a right-to-left sentence.
    const QString nbsp = QString(QChar(0x00A0));
    const struct {
        QString destination;
        bool byEmail;
        std::optional<PhoneChannel> channel;
        QString expected;
    } cases[] = {
        {"ana@example.com", true, PhoneChannel::sms,
         "We sent a 6-digit code to " + lri + "ana@example.com" + pdi + "."},
        {"+9647501234567", false, std::nullopt,
         "We sent a code to your WhatsApp: " + lri + "+964" + nbsp + "750" + nbsp + "***" + nbsp + "4567" + pdi},
        {"+9647501234567", false, PhoneChannel::sms,
         "We sent a code by SMS to " + lri + "+964" + nbsp + "750" + nbsp + "***" + nbsp + "4567" + pdi + "."},
        // Not a number the masking knows: shown as given, its spaces unbreakable.
        {"0750 12", false, PhoneChannel::whatsapp,
         "We sent a code to your WhatsApp: " + lri + "0750" + nbsp + "12" + pdi},
    };
    // By email the channel is ignored, so the first case passes SMS and still gets the email
    // sentence; for a number, an absent channel reads as WhatsApp. Masking hides the middle three
    // digits: +9647501234567 becomes +964 750 *** 4567.
    for (const auto& c : cases)
        EXPECT_EQ(CodeSentTo::sentence(en, c.destination, c.byEmail, c.channel), c.expected)
            << c.destination.toStdString();
}

TEST(LoginScreen, SendsTheLoginNormalisedAndThePasswordAsTyped) {
    fw::ManualClock clock;
    // Addresses are trimmed and put in lower case. Numbers lose their spaces, Arabic-Indic digits
    // become ASCII ones, and the leading 0 turns into +964, so both ways of typing the number give
    // +9647501234567.
    const struct {
        LoginScreenState::Method method;
        QString typed;
        QString sent;
    } cases[] = {
        {LoginScreenState::Email, "  Ana.Karim@Example.COM ", "ana.karim@example.com"},
        {LoginScreenState::Phone, "0750 123 4567", "+9647501234567"},
        {LoginScreenState::Phone, QString::fromUtf8("٠٧٥٠١٢٣٤٥٦٧"), "+9647501234567"},
    };
    for (const auto& c : cases) {
        // Each case signs in, so each gets a new session and an empty call record.
        Screens s;
        auto login = s.make<LoginScreenState>();
        login->setMethod(c.method);
        login->toggleMode();  // password sign-in
        (c.method == LoginScreenState::Email ? login->email() : login->phone())->edit(c.typed);
        login->password()->edit(" Kivora2025 ");
        runCommand(login->submit());
        // The two spaces before the password are the separator and the password's own first space;
        // its last space is kept as well.
        EXPECT_EQ(s.accounts->sent, QStringList{"login " + c.sent + "  Kivora2025 "});
        EXPECT_TRUE(s.signedIn());
    }
}

TEST(LoginScreen, SwitchesDecideTheModeTheToggleAndThePrompt) {
    fw::ManualClock clock;
    AppFeatures noEmailCode;
    // With email codes off, the email method has nothing but the password left, while the phone
    // method still starts with a code.
    noEmailCode.emailCodeSignin = false;
    Screens s(noEmailCode);
    auto login = s.make<LoginScreenState>();
    EXPECT_TRUE(login->passwordMode());
    EXPECT_FALSE(login->codeAvailable());  // no mode toggle
    login->setMethod(LoginScreenState::Phone);
    EXPECT_TRUE(login->codeAvailable());
    EXPECT_FALSE(login->passwordMode());
    login->toggleMode();  // the user chose password sign-in
    // Going to email and back must not undo the choice: switching the method picks a default mode
    // only as long as the user has not toggled.
    login->setMethod(LoginScreenState::Email);
    login->setMethod(LoginScreenState::Phone);
    EXPECT_TRUE(login->passwordMode());

    AppFeatures noPhoneCodes;
    // Phone codes become unavailable when both channels are off; email codes stay on, so the same
    // screen starts in code mode for email and in password mode for phone.
    noPhoneCodes.whatsappOtp = noPhoneCodes.smsOtp = false;
    Screens p(noPhoneCodes);
    auto phone = p.make<LoginScreenState>();
    EXPECT_FALSE(phone->passwordMode());
    phone->setMethod(LoginScreenState::Phone);
    EXPECT_TRUE(phone->passwordMode());

    // The prompt needs registration itself and at least one way to sign up. With registration on
    // but both ways off it is hidden, and with registration off the ways do not matter.
    const struct {
        bool registration, email, phone, prompt;
    } prompts[] = {{true, true, true, true},
                   {true, false, true, true},
                   {true, true, false, true},
                   {true, false, false, false},
                   {false, true, true, false}};
    for (const auto& c : prompts) {
        AppFeatures f;
        f.registration = c.registration;
        f.emailSignup = c.email;
        f.phoneSignup = c.phone;
        Screens r(f);
        EXPECT_EQ(r.make<LoginScreenState>()->showRegistration(), c.prompt);
    }
}

TEST(LoginScreen, SendsOneCodeWithinTheDelayAndOpensTheCodeScreenEachTime) {
    fw::ManualClock clock;
    Screens s;
    // The server's delay becomes the deadline: 45 seconds after the clock's present time, stored
    // under the normalised address, not the one typed.
    s.accounts->timing.resendAfterSeconds = 45;
    auto login = s.make<LoginScreenState>();
    login->email()->edit("Ana@Example.com");
    runCommand(login->submit());
    EXPECT_EQ(s.top(), "/login/code");
    EXPECT_EQ(s.topLogin(), "ana@example.com");
    EXPECT_EQ(s.cooldowns()->until("signin:ana@example.com"), clock.now() + 45s);

    s.router().pop();
    drainEvents();
    // One second is left, so no second code is sent, but the code screen still opens: the code
    // sent earlier can be entered there.
    clock.advance(44s);
    runCommand(login->submit());
    EXPECT_EQ(s.accounts->sent, QStringList{"send ana@example.com -"});
    EXPECT_EQ(s.top(), "/login/code");

    s.router().pop();
    drainEvents();
    // The clock now stands exactly on the deadline, 44 + 1 = 45 seconds, and that already counts
    // as over.
    clock.advance(1s);
    runCommand(login->submit());
    EXPECT_EQ(s.accounts->sent.size(), 2);  // the delay is over
}

TEST(LoginScreen, RefusalsStandBesideTheirFieldsAndSwitchesClearThem) {
    fw::ManualClock clock;
    Screens s;
    auto login = s.make<LoginScreenState>();
    login->email()->edit("nobody@example.com");

    // A failed send records no cooldown and stays on the screen.
    s.accounts->refuse = fieldRefusal("login", "No account uses this address or number.");
    runCommand(login->submit());
    EXPECT_EQ(login->email()->errorText(), "No account uses this address or number.");
    EXPECT_EQ(login->generalError(), "");
    EXPECT_FALSE(s.cooldowns()->until("signin:nobody@example.com"));
    EXPECT_EQ(s.top(), "/login");

    // Any other refusal stands under the form until the method or the mode changes.
    s.accounts->refuse = ApiException(500, "SERVER_ERROR", QStringLiteral("Something broke."));
    runCommand(login->submit());  // the field's server error holds it back until the address is edited
    // Still the one call from the first submit; the second press never reached the service.
    EXPECT_EQ(s.accounts->sent.size(), 1);
    // Editing the address drops the server's message from the field and lets the form be sent
    // again.
    login->email()->edit("nobody@example.org");
    runCommand(login->submit());
    EXPECT_EQ(login->generalError(), "Something broke.");
    login->setMethod(LoginScreenState::Phone);
    EXPECT_EQ(login->generalError(), "");
    runCommand(login->submit());  // an invalid number: nothing is sent
    // Two calls in all, one for each address. The press that was held back and the one with no
    // valid number added none.
    EXPECT_EQ(s.accounts->sent.size(), 2);
    EXPECT_TRUE(login->phone()->hasError());
    login->toggleMode();
    EXPECT_FALSE(login->phone()->hasError());  // the reset form shows no messages

    // The keyring refusing the token: the keyring message inline, nothing signed in.
    login->setMethod(LoginScreenState::Email);
    login->password()->edit("Kivora2025");
    // This error carries neither a status nor a server text, so the screen takes its message from
    // the app's own catalogue.
    s.accounts->refuse = ApiException(std::nullopt, ApiException::kSecureStorageUnavailable);
    runCommand(login->submit());
    EXPECT_EQ(login->generalError(), lookupAppLocalizations(u"en")->frameTexts().errorSecureStorage());
    EXPECT_FALSE(login->busy());

    // A suspended account opens its sheet instead.
    s.accounts->refuse = ApiException(403, "ACCOUNT_SUSPENDED", QStringLiteral("This account is suspended."));
    // A message under the form, unlike one on a field, does not block the next submit, so nothing
    // needs editing first.
    runCommand(login->submit());
    drainEvents();
    EXPECT_EQ(s.sheets.count(), 1);
    EXPECT_EQ(login->generalError(), "");
}

TEST(CodeSignInScreen, SubmitsOnceAndMovesCodeRefusalsUnderTheBoxes) {
    fw::ManualClock clock;
    Screens s;
    auto screen = s.make<CodeSignInScreenState>();
    screen->setLogin("ana@example.com");

    // Five digits are refused on the screen itself, before any call; the next edit removes the
    // message.
    screen->editCode("12345");
    runCommand(screen->submit());
    EXPECT_EQ(screen->codeError(), "Enter the 6-digit code.");
    EXPECT_TRUE(s.accounts->sent.isEmpty());
    screen->editCode("123456");
    EXPECT_EQ(screen->codeError(), "");

    // The error code, not a field name, sends this refusal to the boxes. The general error stays
    // empty so that the message does not appear twice.
    s.accounts->refuse = ApiException(422, "OTP_EXPIRED", QStringLiteral("This code has expired."));
    runCommand(screen->submit());
    EXPECT_EQ(screen->codeError(), "This code has expired.");
    EXPECT_EQ(screen->generalError(), "");
    EXPECT_EQ(screen->code(), "123456");  // the typed code stays

    // A field message for the login has no field here: it shows under the boxes too.
    s.accounts->refuse = fieldRefusal("login", "No account uses this address or number.");
    runCommand(screen->submit());
    EXPECT_EQ(screen->codeError(), "No account uses this address or number.");

    // A failed connection says nothing about the code, so it goes to the general error, and the
    // earlier message under the boxes is cleared.
    s.accounts->refuse = ApiException(std::nullopt, ApiException::kNetworkError);
    runCommand(screen->submit());
    EXPECT_EQ(screen->codeError(), "");
    EXPECT_FALSE(screen->generalError().isEmpty());

    // A second press while the first runs does nothing.
    s.accounts->refuse.reset();
    s.accounts->hold = true;
    s.accounts->sent.clear();
    // Called without runCommand(), which would wait for an end that the closed gate holds back.
    // The command stays in flight, so busy() and a second press can be checked.
    screen->submit();
    EXPECT_TRUE(screen->busy());
    screen->submit();
    s.accounts->gate.complete(true);
    drainEvents();
    // One line for two presses; completing the gate then lets the first press finish and sign in.
    EXPECT_EQ(s.accounts->sent, QStringList{"code 123456 ana@example.com"});
    EXPECT_TRUE(s.signedIn());
}

TEST(CodeSignInScreen, ResendsFollowTheAnswersChannel) {
    fw::ManualClock clock;
    // When the user has chosen a channel, the answer's channel wins, and the chosen one stands if
    // the answer names none. A plain resend keeps the channel it had: the last case is answered
    // with SMS and stays on WhatsApp.
    const struct {
        const char* name;
        std::optional<PhoneChannel> chosen;
        std::optional<QString> via;
        PhoneChannel after;
    } cases[] = {
        {"SMS chosen, sent by SMS", PhoneChannel::sms, QStringLiteral("sms"), PhoneChannel::sms},
        {"SMS chosen, no via", PhoneChannel::sms, std::nullopt, PhoneChannel::sms},
        {"SMS chosen, sent by WhatsApp", PhoneChannel::sms, QStringLiteral("whatsapp"), PhoneChannel::whatsapp},
        {"plain resend", std::nullopt, QStringLiteral("sms"), PhoneChannel::whatsapp},
    };
    for (const auto& c : cases) {
        Screens s;
        s.accounts->timing.via = c.via;
        auto screen = s.make<CodeSignInScreenState>();
        screen->setLogin("+9647501234567");
        EXPECT_EQ(screen->channelText(), "whatsapp");
        // A half-typed code is put in so that the check below proves that a resend empties the
        // boxes; those digits belonged to the previous code.
        screen->editCode("12");
        runCommand(c.chosen ? screen->resendVia(c.chosen->wire()) : screen->resend());
        EXPECT_EQ(screen->channel(), c.after) << c.name;
        EXPECT_EQ(screen->code(), "") << c.name;
        ASSERT_EQ(s.toasts.count(), 1) << c.name;
        EXPECT_EQ(s.toasts[0][0].toString(), "We sent you a new code.");
        EXPECT_FALSE(screen->resending());
    }
    // An address has no channel: the channel text is empty and the call asks for none.
    Screens e;
    auto email = e.make<CodeSignInScreenState>();
    email->setLogin("ana@example.com");
    runCommand(email->resend());
    EXPECT_EQ(email->channelText(), "");
    EXPECT_EQ(e.accounts->sent, QStringList{"send ana@example.com -"});
}

TEST(CodeSignInScreen, ThrottledResendCountsDownWithoutToastAndTheDeadlineOutlivesTheScreen) {
    fw::ManualClock clock;
    Screens s;
    auto screen = s.make<CodeSignInScreenState>();
    screen->setLogin("+9647501234567");
    // The last argument is the wait the server asks for. The screen turns its 120 seconds into the
    // resend deadline, and the countdown takes the place of a toast.
    s.accounts->refuse = ApiException(429, "TOO_MANY_REQUESTS", std::nullopt, {}, nlohmann::ordered_json::object(),
                                      std::chrono::seconds(120));
    runCommand(screen->resendVia("sms"));
    EXPECT_EQ(s.toasts.count(), 0);
    // No code went out by SMS, so the channel stays as it was even though SMS was chosen.
    EXPECT_EQ(screen->channel(), PhoneChannel::whatsapp);
    EXPECT_EQ(screen->resendDeadline().toDouble(), double((clock.now() + 120s).millis()));

    s.accounts->refuse = ApiException(500, "SERVER_ERROR", QStringLiteral("Something broke."));
    runCommand(screen->resend());
    ASSERT_EQ(s.toasts.count(), 1);
    EXPECT_EQ(s.toasts[0][0].toString(), "Something broke.");

    // The deadline lives in the container, not in the model. With 30 of the 120 seconds gone, a
    // new model for the same login finds the remaining 90.
    screen.reset();
    clock.advance(30s);
    auto again = s.make<CodeSignInScreenState>();
    again->setLogin("+9647501234567");
    EXPECT_EQ(again->resendDeadline().toDouble(), double((clock.now() + 90s).millis()));
}

TEST(ForgotPasswordScreen, SendsTheLoginAndOpensTheResetScreen) {
    fw::ManualClock clock;
    // This screen trims and turns Arabic-Indic digits into ASCII ones but adds no country code:
    // the number stays 07501234567, unlike on the login form. An address keeps its digits as
    // typed, because changing one would make it another address.
    const struct {
        QString typed, sent;
    } cases[] = {{"  ana@example.com ", "ana@example.com"},
                 {QString::fromUtf8(" ٠٧٥٠١٢٣٤٥٦٧"), "07501234567"},
                 {QString::fromUtf8("ana٣@example.com"), QString::fromUtf8("ana٣@example.com")}};
    for (const auto& c : cases) EXPECT_EQ(ForgotPasswordScreenState::loginValue(c.typed), c.sent);

    Screens s;
    s.accounts->timing.resendAfterSeconds = 60;
    auto screen = s.make<ForgotPasswordScreenState>();
    // An empty field is caught on the screen, so no call is recorded.
    runCommand(screen->submit());
    EXPECT_EQ(screen->loginField()->errorText(), "This field is required.");
    EXPECT_TRUE(s.accounts->sent.isEmpty());

    screen->loginField()->edit(" ana@example.com");
    runCommand(screen->submit());
    EXPECT_EQ(s.accounts->sent, QStringList{"forgot ana@example.com -"});
    // The "reset:" prefix keeps this countdown apart from the "signin:" one, so asking for one
    // kind of code does not delay the other for the same login.
    EXPECT_EQ(s.cooldowns()->until("reset:ana@example.com"), clock.now() + 60s);
    EXPECT_EQ(s.top(), "/reset-password");
    EXPECT_EQ(s.topLogin(), "ana@example.com");
}

TEST(ResetPasswordScreen, CodeErrorsStandAtTheCodeAndSuccessStartsAgainAtLogin) {
    fw::ManualClock clock;
    Screens s;
    // Two pages are put on top of the login page so that the stack size checked at the end proves
    // that both were removed.
    s.router().push("/forgot-password");
    s.router().push("/reset-password", QStringLiteral("+9647501234567"));
    drainEvents();
    auto screen = s.make<ResetPasswordScreenState>();
    screen->setLogin("+9647501234567");
    EXPECT_TRUE(screen->intro().startsWith("We sent a code to your WhatsApp"));

    screen->editCode("123456");
    screen->newPassword()->edit("NewPass2026");
    // The passwords differ in the last digit; the screen finds this itself and sends nothing.
    screen->confirmation()->edit("NewPass2027");
    runCommand(screen->submit());
    EXPECT_TRUE(s.accounts->sent.isEmpty());
    EXPECT_EQ(screen->confirmation()->errorText(), "Passwords don't match.");

    screen->confirmation()->edit("NewPass2026");
    s.accounts->refuse = ApiException(422, "OTP_EXPIRED", QStringLiteral("This code has expired."));
    runCommand(screen->submit());
    EXPECT_EQ(screen->codeError(), "This code has expired.");
    EXPECT_EQ(screen->generalError(), "");
    // A refusal by field name ends in the same place as one by error code: both stand at the code.
    s.accounts->refuse = fieldRefusal("code", "The code is wrong.");
    runCommand(screen->submit());
    EXPECT_EQ(screen->codeError(), "The code is wrong.");
    screen->editCode("12345");
    EXPECT_EQ(screen->codeError(), "");
    s.accounts->refuse = fieldRefusal("password", "Too weak.");
    // Only five digits are in the code, yet the call is made, as the server's message on the
    // password shows; the code sign-in screen stops such a submit itself.
    runCommand(screen->submit());
    EXPECT_EQ(screen->newPassword()->errorText(), "Too weak.");
    EXPECT_EQ(screen->generalError(), "");

    s.accounts->refuse.reset();
    s.accounts->message = QStringLiteral("Your password was changed.");
    // The password is typed again to clear the server's message from its field before the last
    // submit.
    screen->newPassword()->edit("NewPass2026");
    runCommand(screen->submit());
    drainEvents();
    ASSERT_EQ(s.toasts.count(), 1);
    // The server's own message is used for the toast when it sends one.
    EXPECT_EQ(s.toasts[0][0].toString(), "Your password was changed.");
    ASSERT_EQ(s.router().rootStack().size(), 1u);  // no way back
    EXPECT_EQ(s.top(), "/login");
    // A reset does not sign the user in; the new password has to be entered on the login page.
    EXPECT_FALSE(s.signedIn());
}

TEST(ResetPasswordScreen, ResendsByChannelAndCountsDownWhenThrottled) {
    fw::ManualClock clock;
    Screens s;
    auto screen = s.make<ResetPasswordScreenState>();
    screen->setLogin("+9647501234567");
    s.accounts->timing.via = QStringLiteral("sms");
    runCommand(screen->resendVia("sms"));
    // A resend repeats the forgotten-password call, now with the chosen channel, instead of using
    // a call of its own.
    EXPECT_EQ(s.accounts->sent, QStringList{"forgot +9647501234567 sms"});
    EXPECT_TRUE(screen->intro().startsWith("We sent a code by SMS"));
    EXPECT_EQ(screen->channelText(), "sms");
    ASSERT_EQ(s.toasts.count(), 1);
    EXPECT_EQ(s.toasts[0][0].toString(), "We sent you a new code.");

    // This refusal names no waiting time, so the countdown falls back to 60 seconds. The toast
    // count stays at the one from the earlier resend.
    s.accounts->refuse = ApiException(429, "TOO_MANY_REQUESTS");
    runCommand(screen->resend());
    EXPECT_EQ(s.toasts.count(), 1);
    EXPECT_EQ(screen->resendDeadline().toDouble(), double((clock.now() + 60s).millis()));

    Screens e;
    auto email = e.make<ResetPasswordScreenState>();
    email->setLogin("ana@example.com");
    // The address is shown in full, without the masking that numbers get.
    EXPECT_EQ(email->intro(),
              "Enter the code we sent to " + lri + "ana@example.com" + pdi + " and choose a new password.");
    EXPECT_EQ(email->channelText(), "");
}
