// The registration form's view model over a fake account service: the contact mode from the switches, the
// password rule, what is sent, the resend deadline and the refusals.
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/app_config/application/app_config_state.h"
#include "app/features/auth/presentation/account_steps/register_screen.h"
#include "framework/platform/app_timer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

using testing_support::runCommand;
using testing_support::runTask;

namespace {

// Records each call and then either refuses it or answers with a signed-in user, so a test sees
// both what the form sent and how it takes the reply.
class Registrations : public testing_support::FakeAuthRepository {
public:
    QStringList sent;
    // Stays in force for every later call until a test replaces or clears it.
    std::optional<ApiException> refuse;
    QCoro::Task<ApiResponse<AuthResponse>> registerAccount(std::optional<QString> email, QString locale, QString name,
                                                           QString password, QString confirmation,
                                                           std::optional<QString> phone, QString username) override {
        // One line per call, with "-" for a contact that was not given. It is written before the
        // refusal, so refused attempts are counted too.
        sent << QStringList{email.value_or("-"), locale, name, password, confirmation, phone.value_or("-"), username}
                    .join('|');
        // Thrown inside a coroutine, so the exception reaches the caller when it awaits the task.
        if (refuse) throw *refuse;
        User u = testing_support::testUser(9, false);
        co_return ApiResponse<AuthResponse>{
            AuthResponse{QStringLiteral("tok"), QStringLiteral("Bearer"), u, true, false}, {}};
    }
};

// The order of the members counts: the container is built from prefs, accounts and session, and
// screen uses the container, so screen comes last and is destroyed first.
struct Form {
    fw::ManualClock clock;
    std::shared_ptr<Registrations> accounts = std::make_shared<Registrations>();
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    testing_support::TestSession session;
    fw::ProviderContainer container;
    fw::SheetHost host;
    RegisterScreenState screen;

    explicit Form(AppFeatures features = {})
        : container(
              session.with({appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
                            appFeaturesProvider.overrideWithValue(features),
                            authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(accounts))})) {
        // The constructor sets the language before the container settles. It is the "en" in the
        // lines the tests expect in sent.
        runTask(prefs->setString("language", "en"));
        testing_support::TestSession::settled(container);
        fw::setRootSheetHost(&host);
        screen.setContainer(&container);
    }
    // The global points at the host member and would outlive it otherwise.
    ~Form() { fw::setRootSheetHost(nullptr); }

    // Fills both contacts, so a test can tell that only the shown one is sent. The spaces around
    // the name and the email are there to be trimmed, and the phone is typed in its local form.
    void fill(const QString& password = QStringLiteral("Kivora2025")) {
        screen.name()->edit(" Nerin Dosk ");
        screen.username()->edit("nerin.dosk");
        screen.email()->edit(" nerin@example.com ");
        screen.phone()->edit("750 123 4567");
        screen.password()->edit(password);
        screen.confirmation()->edit(password);
    }
    bool signedIn() { return std::holds_alternative<SignedIn>(container.read(sessionProvider)); }
};

AppFeatures switches(bool email, bool phone, bool whatsapp, bool sms) {
    AppFeatures f;
    f.emailSignup = email;
    f.phoneSignup = phone;
    f.whatsappOtp = whatsapp;
    f.smsOtp = sms;
    return f;
}

}  // namespace

TEST(Registration, SwitchesDecideTheContactField) {
    // The form starts with the email whenever email sign-up is on, and with the phone otherwise,
    // even if everything is off. Switching needs both kinds of sign-up and at least one code
    // channel: the second row has SMS alone and can switch, the fourth has neither and cannot.
    const struct {
        AppFeatures features;
        bool withPhone;
        bool canSwitch;
    } cases[] = {
        {switches(true, true, true, true), false, true},
        {switches(true, true, false, true), false, true},
        {switches(true, false, true, true), false, false},
        {switches(true, true, false, false), false, false},  // no code channel for phones
        {switches(false, true, true, true), true, false},
        {switches(false, false, false, false), true, false},
    };
    for (const auto& c : cases) {
        Form f(c.features);
        EXPECT_EQ(f.screen.withPhone(), c.withPhone);
        EXPECT_EQ(f.screen.canSwitch(), c.canSwitch);
        f.screen.switchContact();
        // When switching is not offered, the call must change nothing: the first row goes from
        // email to phone, the third stays on email.
        EXPECT_EQ(f.screen.withPhone(), c.canSwitch ? !c.withPhone : c.withPhone);
    }
}

TEST(Registration, ThePasswordRule) {
    // A password needs 8 characters, a letter of any script and an ASCII digit. "abcdef1" has both
    // kinds but only 7 characters, and "abcdefg1" just reaches the limit.
    const struct {
        QString password;
        bool valid;
    } cases[] = {
        {"abcdefgh", false},
        {"12345678", false},
        {QString::fromUtf8("ناوەکەم12"), true},  // a letter of another script and ASCII digits
        {QString::fromUtf8("abcdefg٣"), false},  // Arabic-Indic digits do not count
        {"abcdef1", false},
        {"abcdefg1", true},
    };
    for (const auto& c : cases) {
        Form f;
        f.screen.password()->edit(c.password);
        // validate() comes first because the check below reads the error text it leaves behind.
        EXPECT_EQ(f.screen.password()->validate(), c.valid) << c.password.toStdString();
        if (!c.valid)
            EXPECT_EQ(f.screen.password()->errorText(), f.screen.l10n().frameTexts().validationPasswordRule());
    }
}

TEST(Registration, SendsTheShownContactOnlyThenTheDeadlineAndTheSignIn) {
    {
        Form f;
        // The password has spaces at both ends and must be sent unchanged, while the name and the
        // email lose theirs.
        f.fill(" Kivora 2025 ");
        runCommand(f.screen.submit());
        EXPECT_EQ(f.accounts->sent,
                  QStringList{"nerin@example.com|en|Nerin Dosk| Kivora 2025 | Kivora 2025 |-|nerin.dosk"});
        // The resend deadline is kept per channel, so signing up by email starts the one for email
        // and leaves SMS free.
        EXPECT_TRUE(f.container.read(otpCooldownsProvider.notifier())->until("verify:email"));
        EXPECT_FALSE(f.container.read(otpCooldownsProvider.notifier())->until("verify:sms"));
        EXPECT_TRUE(f.signedIn());
    }
    {
        Form f;
        f.fill();
        // The email stays filled in but is hidden now, so it is sent as "-". The phone "750 123
        // 4567" loses its spaces and gets the country code, which gives +9647501234567.
        f.screen.switchContact();
        runCommand(f.screen.submit());
        EXPECT_EQ(f.accounts->sent, QStringList{"-|en|Nerin Dosk|Kivora2025|Kivora2025|+9647501234567|nerin.dosk"});
        EXPECT_TRUE(f.container.read(otpCooldownsProvider.notifier())->until("verify:sms"));
        EXPECT_TRUE(f.signedIn());
    }
    {
        // A broken hidden field does not stop the form.
        Form f;
        f.fill();
        f.screen.email()->edit("not an address");
        f.screen.switchContact();
        runCommand(f.screen.submit());
        // One recorded call proves that the form got past its own validation, which would have
        // stopped at the broken email if it were shown.
        EXPECT_EQ(f.accounts->sent.size(), 1);
    }
}

TEST(Registration, ServerFieldErrorsShowUnderTheirFieldsOthersInline) {
    Form f;
    f.fill();
    // The errors entry maps a field name to a list of messages; the form shows the message under
    // the field of that name.
    const nlohmann::ordered_json body{{"code", "VALIDATION_FAILED"},
                                      {"message", "The given data was invalid."},
                                      {"errors", {{"username", {"The username has already been taken."}}}}};
    f.accounts->refuse = ApiException::fromResponse(&body, std::nullopt, 422);
    runCommand(f.screen.submit());
    EXPECT_EQ(f.screen.username()->errorText(), "The username has already been taken.");
    EXPECT_EQ(f.screen.generalError(), QString());
    EXPECT_FALSE(f.signedIn());
    // A refused registration sends no code, so no waiting time may start.
    EXPECT_FALSE(f.container.read(otpCooldownsProvider.notifier())->until("verify:email"));

    // The second refusal names no field, so its text has to appear as the general error. The
    // username's earlier message must be gone after the edit and the new attempt.
    f.accounts->refuse = ApiException::networkError();
    f.screen.username()->edit("nerin.dosk2");
    runCommand(f.screen.submit());
    EXPECT_FALSE(f.screen.username()->hasError());
    EXPECT_FALSE(f.screen.generalError().isEmpty());
    // The form must be free again after a failure, or the user could not try once more.
    EXPECT_FALSE(f.screen.busy());
}
