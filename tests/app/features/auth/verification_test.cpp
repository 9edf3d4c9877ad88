// The verification gate's view model and the change-address sheet's over fake account services and a test clock:
// the channel and its look, the automatic and manual sends against the deadlines, the corrected address, the
// check with its pause before the session gets the fresh user, and signing out in the middle.
#include "app/core/l10n/generated/l10n_accounts_texts.h"
#include "app/core/l10n/generated/l10n_profile_texts.h"
#include "app/core/network/api_exception.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/widgets/code_entry.h"
#include "app/features/auth/presentation/account_steps/change_address_sheet.h"
#include "app/features/auth/presentation/account_steps/verify_screen.h"
#include "framework/async/completer.h"
#include "framework/platform/app_timer.h"
#include "framework/platform/haptics.h"
#include "framework/platform/motion_settings.h"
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

// Builds the server's error answer. With a field name, the same message also appears under
// `errors` for that field; without one, there is only the general message. The retry delay travels
// beside the body.
ApiException refusal(int status, const char* code, const char* message,
                     std::optional<std::chrono::seconds> retryAfter = {}, const char* field = nullptr) {
    nlohmann::ordered_json body{{"code", code}, {"message", message}};
    if (field) body["errors"] = {{field, {message}}};
    return ApiException::fromResponse(&body, retryAfter, status);
}

// Every call of both repositories lands in one list, in order. A send can be held until released; each kind of
// call can be refused once set.
struct Calls {
    // Entries read like "send sms", "send sms via sms" or "verify email 123456", so one comparison
    // checks the kind, the target and the order of the calls.
    QStringList made;
    std::optional<ApiException> sendRefusal;
    std::optional<ApiException> checkRefusal;
    std::optional<QString> answeredVia;  // the server's "via" (none: echo the asked one)
    std::optional<QString> message;      // the send answer's message
    bool holdSends = false;
    std::shared_ptr<fw::Completer<bool>> gate = std::make_shared<fw::Completer<bool>>();
    // What a successful check returns; GateCase fills it with the signed-in user, now verified.
    User fresh;

    // The call is listed before it is held or refused, so `made` shows attempts, not successes. A
    // refusal is looked up only after the gate opens, so it can still be set while a send hangs.
    QCoro::Task<ApiResponse<OtpTiming>> send(QString what, std::optional<PhoneChannel> via) {
        made << what + (via ? " via " + via->wire() : QString());
        if (holdSends) {
            // A copy of the pointer keeps this completer alive for the suspended send, even if
            // `gate` is replaced.
            auto g = gate;
            co_await g->wait();
        }
        if (sendRefusal) throw *sendRefusal;
        OtpTiming t;
        t.resendAfterSeconds = 90;
        // The set answer wins, then the channel asked for, then nothing. With `answeredVia` unset,
        // "send sms via sms" is answered with "sms" and a plain "send sms" with no channel at all.
        t.via = answeredVia ? answeredVia : via ? std::optional(via->wire()) : std::nullopt;
        co_return ApiResponse<OtpTiming>{t, message, {}, {}};
    }
    QCoro::Task<User> check(QString what) {
        made << what;
        if (checkRefusal) throw *checkRefusal;
        co_return fresh;
    }
};

// Sends the verification calls into the shared list. It holds a reference, so the Calls object
// must outlive it. Calls not overridden here, such as "me" and "logout", are left to the base fake
// and its own `calls`.
class Codes : public testing_support::FakeAuthRepository {
public:
    explicit Codes(Calls& calls) : calls_(calls) {}
    QCoro::Task<ApiResponse<OtpTiming>> sendVerification(OtpChannel channel, std::optional<PhoneChannel> via) override {
        return calls_.send("send " + channel.wire(), via);
    }
    QCoro::Task<User> verify(OtpChannel channel, QString code) override {
        return calls_.check("verify " + channel.wire() + " " + code);
    }

private:
    Calls& calls_;
};

// The same for address changes, on the same Calls object, so the order between the two
// repositories can be checked as well.
class Changes : public testing_support::FakeProfileRepository {
public:
    explicit Changes(Calls& calls) : calls_(calls) {}
    QCoro::Task<ApiResponse<OtpTiming>> requestEmailChange(QString email) override {
        // An e-mail has no choice of channel, so none is passed on.
        return calls_.send("change email " + email, std::nullopt);
    }
    QCoro::Task<ApiResponse<OtpTiming>> requestPhoneChange(QString phone, std::optional<PhoneChannel> via) override {
        return calls_.send("change phone " + phone, via);
    }
    QCoro::Task<User> confirmEmailChange(QString code) override { return calls_.check("confirm email " + code); }
    QCoro::Task<User> confirmPhoneChange(QString code) override { return calls_.check("confirm phone " + code); }

private:
    Calls& calls_;
};

// An account still to be verified, with either contact or both. Which contacts exist decides the
// channel the screen starts on.
User account(bool email, bool phone) {
    User u = testing_support::testUser(12, false);
    u.name = QStringLiteral("Nerin Dosk");
    u.email = email ? std::optional<QString>(QStringLiteral("nerin@example.com")) : std::nullopt;
    u.phone = phone ? std::optional<QString>(QStringLiteral("+9647501234567")) : std::nullopt;
    return u;
}

// The order of the members matters: `calls` comes before the fakes that refer to it, the container
// after what it is given, the spies after the host they watch. The screen is last because it uses
// all of them.
struct GateCase {
    fw::ManualClock clock;
    Calls calls;
    testing_support::TestSession session;
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::shared_ptr<fw::RecordingHaptics> haptics = std::make_shared<fw::RecordingHaptics>();
    // Also the session's account service ("/me", sign-out).
    std::shared_ptr<Codes> auth = std::make_shared<Codes>(calls);
    fw::ProviderContainer container;
    fw::SheetHost host;
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};
    QSignalSpy sheets{&host, &fw::SheetHost::openRequested};
    std::unique_ptr<VerifyScreenState> screen;

    explicit GateCase(User user)
        : container(session.with({appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
                                  fw::hapticsProvider.overrideWithValue(std::shared_ptr<fw::Haptics>(haptics)),
                                  authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(auth)),
                                  profileRepositoryProvider.overrideWithValue(
                                      std::shared_ptr<ProfileRepository>(std::make_shared<Changes>(calls)))})) {
        runTask(prefs->setString("language", "en"));
        fw::setRootSheetHost(&host);
        testing_support::TestSession::signIn(container, user);
        // The fresh user differs from the signed-in one only in `emailVerified`, so that flag
        // tells a test whether the session has received it.
        calls.fresh = user;
        calls.fresh.emailVerified = true;
    }
    ~GateCase() {
        // The screen goes first, while the root host and the container it works with still exist.
        screen.reset();
        fw::setRootSheetHost(nullptr);
    }
    // The deadlines shared by screen and sheet, under keys made of purpose and channel:
    // "verify:email", "verify:sms", "change:email" and "change:sms".
    OtpCooldowns& cooldowns() { return *container.read(otpCooldownsProvider.notifier()); }
    // The page opens and its first frame is drawn.
    VerifyScreenState& open() {
        // Opening again replaces the earlier screen, so a reference returned by a former call is
        // no longer valid. The container must be set before start(), which makes the automatic
        // send; draining then lets that send finish unless it is held.
        screen = std::make_unique<VerifyScreenState>();
        screen->setContainer(&container);
        screen->start();
        drainEvents();
        return *screen;
    }
    std::optional<User> user() { return container.read(sessionProvider.notifier())->user(); }
    // A toast that never came gives "(none)", so a failed expectation stays readable instead of
    // reading past the end of the list.
    QString toast(int i = 0) { return toasts.size() > i ? toasts[i][0].toString() : QStringLiteral("(none)"); }
};

}  // namespace

TEST(Verification, APhoneOnlyAccountVerifiesBySmsWithTheWhatsappLookUntilTheServerSaysSms) {
    GateCase g(account(false, true));
    auto& s = g.open();
    EXPECT_EQ(s.channelText(), "sms");
    EXPECT_FALSE(s.bothContacts());
    EXPECT_EQ(g.calls.made, QStringList{"send sms"});
    EXPECT_EQ(g.toasts.size(), 0);  // the automatic send says nothing
    // The answer to the automatic send named no channel, so the look stays at its WhatsApp
    // default.
    EXPECT_EQ(s.phoneChannelText(), "whatsapp");
    EXPECT_EQ(s.headerGlyph(), Icon::text(Icon::Whatsapp));
    EXPECT_EQ(s.sentence(), CodeSentTo::sentence(s.l10n(), "+9647501234567", false, PhoneChannel::whatsapp));
    // Guards the dereference below. The deadline is the answer's 90 seconds counted from the test
    // clock's present time.
    ASSERT_TRUE(g.cooldowns().until("verify:sms"));
    EXPECT_EQ(*g.cooldowns().until("verify:sms"), g.clock.now() + 90s);

    // The server chooses WhatsApp again for a plain resend; an SMS resend answered by SMS turns the look.
    g.clock.advance(91s);
    g.calls.answeredVia = QStringLiteral("whatsapp");
    runCommand(s.resend());
    EXPECT_EQ(s.phoneChannelText(), "whatsapp");
    g.calls.answeredVia = QStringLiteral("sms");
    g.calls.message = QStringLiteral("We texted you a code.");
    // The clock has not moved since the plain resend, so choosing SMS is expected to go out
    // without waiting for another 90 seconds.
    runCommand(s.resendVia("sms"));
    EXPECT_EQ(g.calls.made, (QStringList{"send sms", "send sms", "send sms via sms"}));
    EXPECT_EQ(s.phoneChannelText(), "sms");
    EXPECT_EQ(s.headerGlyph(), Icon::text(Icon::MessageText));
    EXPECT_EQ(s.sentence(), CodeSentTo::sentence(s.l10n(), "+9647501234567", false, PhoneChannel::sms));
    // The first resend's answer had no message, so the screen's own text is shown; the second
    // shows the server's words.
    EXPECT_EQ(g.toast(0), s.l10n().profileTexts().verifyCodeSent());
    EXPECT_EQ(g.toast(1), "We texted you a code.");
}

TEST(Verification, BothContactsStartOnEmailAndTheSwitchSendsUnlessItsDeadlineRuns) {
    {
        // Each block has its own GateCase, so the first one's deadlines, calls and root host are
        // gone before the second starts.
        GateCase g(account(true, true));
        g.cooldowns().sent("verify:email", 60);  // just registered by e-mail
        auto& s = g.open();
        EXPECT_EQ(s.channelText(), "email");
        EXPECT_TRUE(s.bothContacts());
        // On e-mail there is no phone channel to name.
        EXPECT_EQ(s.phoneChannelText(), "");
        EXPECT_EQ(s.headerGlyph(), Icon::text(Icon::EmailOutline));
        EXPECT_TRUE(g.calls.made.isEmpty());
        // A half-typed code belongs to the old channel and must not survive the switch.
        s.editCode("12");
        s.switchChannel();
        drainEvents();
        EXPECT_EQ(s.channelText(), "sms");
        EXPECT_EQ(s.code(), "");
        EXPECT_EQ(g.calls.made, QStringList{"send sms"});
        EXPECT_EQ(g.toast(), s.l10n().profileTexts().verifyCodeSent());  // a switch is the user's own send
        EXPECT_TRUE(g.cooldowns().until("verify:sms"));

        // Back to e-mail within the registration's minute: nothing goes out.
        s.switchChannel();
        drainEvents();
        EXPECT_EQ(s.channelText(), "email");
        // The clock has stood still since the registration's 60 seconds were recorded, so the
        // count stays at the one SMS.
        EXPECT_EQ(g.calls.made.size(), 1);
    }
    {
        GateCase g(account(true, true));
        g.cooldowns().sent("verify:email", 60);
        g.cooldowns().sent("verify:sms", 60);
        auto& s = g.open();
        // With both deadlines running, the switch changes the channel but neither sends nor shows
        // a toast.
        s.switchChannel();
        drainEvents();
        EXPECT_EQ(s.channelText(), "sms");
        EXPECT_TRUE(g.calls.made.isEmpty());
        EXPECT_EQ(g.toasts.size(), 0);
    }
}

TEST(Verification, OpeningWithinTheRegistrationMinuteSendsNothingLaterOnceWithoutAToast) {
    GateCase g(account(true, false));
    g.cooldowns().sent("verify:email", 60);
    g.open();
    EXPECT_TRUE(g.calls.made.isEmpty());
    // This screen has sent nothing: its countdown comes from the shared record made at
    // registration.
    EXPECT_TRUE(g.screen->resendDeadline().isValid());

    g.clock.advance(61s);
    EXPECT_FALSE(g.screen->resendDeadline().isValid());
    // A new screen after the minute sends by itself, once and silently, and takes its new
    // countdown from the answer.
    g.open();
    EXPECT_EQ(g.calls.made, QStringList{"send email"});
    EXPECT_EQ(g.toasts.size(), 0);
    EXPECT_TRUE(g.screen->resendDeadline().isValid());
    EXPECT_FALSE(g.screen->sending());
}

TEST(Verification, SendRefusals) {
    struct Case {
        const char* what;
        ApiException error;
        std::optional<std::chrono::seconds> countdown;  // the deadline recorded, from now
        bool toast;
        bool reread;
    };
    // A cooldown takes its 120 seconds from the retry delay, and throttling without a delay falls
    // back to 60. An account already verified is read again instead. Being offline records no
    // deadline and shows a toast.
    const Case cases[] = {
        {"cooldown", refusal(422, "OTP_COOLDOWN", "Wait a little.", 120s), 120s, false, false},
        {"throttled without Retry-After", refusal(429, "TOO_MANY_REQUESTS", "Slow down."), 60s, false, false},
        {"already verified", refusal(422, "ALREADY_VERIFIED", "Already verified."), std::nullopt, false, true},
        {"offline", ApiException::networkError(), std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        GateCase g(account(true, false));
        g.calls.sendRefusal = c.error;
        // Set for every case, so that only the screen's decision to read the user again can change
        // the session.
        g.auth->me_ = g.calls.fresh;
        g.open();  // also the automatic send toasts a plain failure
        // One more drain after the one in open(), for the reading of the user that a refusal can
        // set off.
        drainEvents();
        const auto until = g.cooldowns().until("verify:email");
        EXPECT_EQ(until.has_value(), c.countdown.has_value()) << c.what;
        if (until && c.countdown) EXPECT_EQ(*until, g.clock.now() + *c.countdown) << c.what;
        EXPECT_EQ(g.toasts.size(), c.toast ? 1 : 0) << c.what;
        // The base fake lists "me" when the user is fetched again.
        EXPECT_EQ(g.auth->calls.contains("me"), c.reread) << c.what;
        if (c.reread) EXPECT_TRUE(g.user()->emailVerified) << c.what;
        EXPECT_FALSE(g.screen->sending()) << c.what;
    }
}

TEST(Verification, ACorrectedAddressIsFollowedUntilTheChannelSwitches) {
    GateCase g(account(true, true));
    g.cooldowns().sent("verify:email", 60);
    auto& s = g.open();
    s.editCode("99");
    s.fixAddress();
    drainEvents();
    ASSERT_EQ(g.sheets.size(), 1);
    // In a recorded request, item 0 is the id needed to finish the sheet and item 2 holds its
    // properties.
    EXPECT_EQ(g.sheets[0][2].toMap().value("channel").toString(), "email");
    // The sheet sent its code and recorded its deadline before closing with the address.
    g.cooldowns().sent("change:email", 60);
    // Closing the sheet with a value resumes fixAddress(), which takes over the address.
    g.host.finish(g.sheets[0][0].toInt(), QStringLiteral("nerin.dosk@example.com"));
    drainEvents();
    EXPECT_EQ(s.pendingAddress(), QStringLiteral("nerin.dosk@example.com"));
    EXPECT_EQ(s.sentence(), CodeSentTo::sentence(s.l10n(), "nerin.dosk@example.com", true, PhoneChannel::whatsapp));
    // From here the countdown and resends follow the sheet's deadline, no longer "verify:email".
    EXPECT_EQ(s.cooldownKey(), "change:email");
    EXPECT_EQ(s.code(), "");
    EXPECT_TRUE(s.resendDeadline().isValid());
    EXPECT_TRUE(g.calls.made.isEmpty());  // no code of the screen's own

    // Past both 60-second deadlines, so the resend is free to go out. It must ask for the address
    // change again, not for a code to the old address.
    g.clock.advance(61s);
    runCommand(s.resend());
    EXPECT_EQ(g.calls.made, QStringList{"change email nerin.dosk@example.com"});
    s.editCode("123456");
    g.calls.checkRefusal = refusal(422, "OTP_INVALID", "This code is not correct.", {}, "code");
    runCommand(s.verify());
    // With a corrected address the code is checked by the confirm call, not by verify.
    EXPECT_EQ(g.calls.made.last(), "confirm email 123456");
    EXPECT_EQ(s.codeError(), "This code is not correct.");

    // A dismissed sheet changes nothing.
    s.fixAddress();
    drainEvents();
    // Index 1 is the second sheet; the first was already finished above.
    g.host.finishDismissed(g.sheets[1][0].toInt());
    drainEvents();
    EXPECT_EQ(s.pendingAddress(), QStringLiteral("nerin.dosk@example.com"));

    s.switchChannel();
    drainEvents();
    // Switching drops the corrected address. "verify:sms" has no deadline yet, so the switch also
    // sends.
    EXPECT_FALSE(s.pendingAddress());
    EXPECT_EQ(s.cooldownKey(), "verify:sms");
    EXPECT_EQ(s.destination(), "+9647501234567");
    EXPECT_EQ(g.calls.made.last(), "send sms");
}

TEST(Verification, TheCheck) {
    GateCase g(account(true, false));
    g.cooldowns().sent("verify:email", 60);
    auto& s = g.open();

    // One digit short: the screen refuses it by itself, and nothing reaches the server.
    s.editCode("12345");
    runCommand(s.verify());
    EXPECT_EQ(s.codeError(), s.l10n().accountsTexts().validationCode());
    EXPECT_TRUE(g.calls.made.isEmpty());
    // Any edit takes the error away, even if the new text is still too short.
    s.editCode("1234");
    EXPECT_EQ(s.codeError(), "");

    s.editCode("000000");
    // No field is given, so the error names none and the screen has to fall back on the general
    // message.
    g.calls.checkRefusal = refusal(422, "OTP_EXPIRED", "This code has expired.");
    runCommand(s.verify());
    EXPECT_EQ(s.codeError(), "This code has expired.");  // the display text without a field message
    // The screen empties the code itself and keeps the message, unlike an edit by the user.
    EXPECT_EQ(s.code(), "");
    // A single entry, so the locally refused code above played nothing.
    EXPECT_EQ(g.haptics->played, QList<fw::HapticKind>{fw::HapticKind::heavy});
    EXPECT_FALSE(s.busy());

    // Verified elsewhere meanwhile: the message shows while the user is re-read.
    g.auth->me_ = g.calls.fresh;
    g.calls.checkRefusal = refusal(422, "ALREADY_VERIFIED", "This is already verified.");
    s.editCode("123456");
    runCommand(s.verify());
    EXPECT_EQ(s.codeError(), "This is already verified.");
    // Lets the reading of the user finish; the message was checked before this.
    drainEvents();
    EXPECT_TRUE(g.user()->emailVerified);
}

TEST(Verification, ASuccessWaitsBeforeTheSessionGetsTheUserAndIgnoresMorePresses) {
    for (const bool reduced : {false, true}) {
        // A setting for the whole process, so it is put back after the loop to keep it from
        // leaking into other tests.
        fw::MotionSettings::instance().setReduced(reduced);
        GateCase g(account(true, false));
        g.cooldowns().sent("verify:email", 60);
        auto& s = g.open();
        s.editCode("123456");
        runCommand(s.verify());
        EXPECT_TRUE(s.verified());
        EXPECT_FALSE(s.busy());
        EXPECT_EQ(g.haptics->played, QList<fw::HapticKind>{fw::HapticKind::medium});
        // A second press during the pause must not send the same code again.
        runCommand(s.verify());
        EXPECT_EQ(g.calls.made, QStringList{"verify email 123456"});

        // The pause is 1500 ms, or 700 ms with reduced motion. The clock stops one millisecond
        // short, where the session must still have the old user, and the next millisecond hands
        // over the fresh one.
        g.clock.advance(reduced ? 699ms : 1499ms);
        drainEvents();
        EXPECT_FALSE(g.user()->emailVerified) << reduced;
        g.clock.advance(1ms);
        drainEvents();
        EXPECT_TRUE(g.user()->emailVerified) << reduced;
    }
    fw::MotionSettings::instance().setReduced(false);
}

TEST(Verification, UseADifferentAccountSignsOutWhileASendRuns) {
    GateCase g(account(true, false));
    // Set before opening, so the automatic send is the one that hangs.
    g.calls.holdSends = true;
    auto& s = g.open();
    EXPECT_TRUE(s.sending());
    s.signOut();
    drainEvents();
    EXPECT_TRUE(std::holds_alternative<SignedOut>(g.container.read(sessionProvider)));
    EXPECT_TRUE(g.auth->calls.contains("logout"));
    // The answer arrives after the session has ended; the screen must still finish its send and
    // clear the flag.
    g.calls.gate->complete(true);
    drainEvents();
    EXPECT_FALSE(s.sending());
}

TEST(ChangeAddressSheet, SendsTheCodeToTheNewAddressThenClosesWithIt) {
    GateCase g(account(true, true));
    // Both rounds share one GateCase, so the calls and deadlines of the e-mail round are still
    // there in the phone round.
    for (const bool email : {true, false}) {
        ChangeAddressSheetModel sheet;
        sheet.setContainer(&g.container);
        sheet.setChannel(email ? "email" : "sms");
        EXPECT_EQ(sheet.title(), email ? sheet.l10n().accountsTexts().changeEmailTitle()
                                       : sheet.l10n().accountsTexts().changePhoneTitle());
        QSignalSpy closed(&sheet, &ChangeAddressSheetModel::sent);

        // Incomplete input is refused by the sheet's own validation and keeps it open.
        sheet.address()->edit(email ? "nerin@" : "123");
        runCommand(sheet.submit());
        EXPECT_TRUE(sheet.address()->hasError());
        EXPECT_EQ(closed.size(), 0);

        // A refusal of the address shows under the field and keeps the sheet open.
        g.calls.sendRefusal =
            refusal(422, "VALIDATION_ERROR", "The address has already been taken.", {}, email ? "email" : "phone");
        // The field name in the refusal has to match the channel, "email" or "phone", for the
        // message to land under the address.
        sheet.address()->edit(email ? " nerin.dosk@example.com " : "0750 765 4321");
        runCommand(sheet.submit());
        EXPECT_EQ(sheet.address()->errorText(), "The address has already been taken.");
        EXPECT_EQ(sheet.generalError(), "");
        EXPECT_EQ(closed.size(), 0);

        // Also leaves the next round without a refusal of its own to start with.
        g.calls.sendRefusal.reset();
        sheet.address()->edit(email ? " nerin.dosk@example.com " : "0750 765 4321");
        runCommand(sheet.submit());
        // What the sheet sends is the cleaned form. The spaces around the e-mail are gone, and
        // "0750 765 4321" loses its spaces and leading zero and gains +964.
        const QString address = email ? "nerin.dosk@example.com" : "+9647507654321";
        ASSERT_EQ(closed.size(), 1);
        EXPECT_EQ(closed[0][0].toString(), address);
        EXPECT_EQ(g.calls.made.last(), (email ? "change email " : "change phone ") + address);  // no "via"
        // The deadline is recorded under the change key alone, so the gate's own "verify:"
        // countdown is untouched.
        EXPECT_TRUE(g.cooldowns().until(email ? "change:email" : "change:sms"));
        EXPECT_FALSE(g.cooldowns().until(email ? "verify:email" : "verify:sms"));
    }
}
