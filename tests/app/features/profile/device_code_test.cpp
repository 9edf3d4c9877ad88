// The code step of a device removal: what each answer to the code request and to the confirmation does to the
// page, and signing out everywhere or resetting the QR code when the server or the outbox does not cooperate.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/l10n_view_model.h"
#include "app/core/network/http_client.h"
#include "app/core/session/confirm_sign_out.h"
#include "app/core/session/otp_cooldowns.h"
#include "app/core/session/profile_repository.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/profile/application/device_removal.h"
#include "app/features/profile/application/unsent_writes.h"
#include "app/features/profile/presentation/device_code_screen.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/run_command.h"
#include "tests/support/run_task.h"
#include "tests/support/test_session.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::drainEvents;
using testing_support::runCommand;
using testing_support::runTask;
using Json = nlohmann::ordered_json;

// The error envelope scripted for a refused request. Its fixed message, "Refused.", lets a test
// recognise the server's own text when it comes back as a toast.
QByteArray refusal(const char* code) {
    return QByteArray::fromStdString(Json{{"success", false}, {"code", code}, {"message", "Refused."}}.dump());
}

// A scripted transport under a real client and repository, with the preferences kept in memory.
// Members are built from top to bottom, so the order matters: the client takes the transport, the
// repository takes the client, and both spies need the host.
struct Flow {
    testing_support::TestSession parts;
    std::shared_ptr<fake_api::FakeTransport> transport = std::make_shared<fake_api::FakeTransport>();
    std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>(
        std::make_shared<HttpClient>(HttpClientOptions{QStringLiteral("https://api.test/api/v1")}, transport));
    std::shared_ptr<ProfileRepository> repo = std::make_shared<ProfileRepository>(client);
    fw::ProviderContainer container;
    fw::SheetHost host;
    // Each record holds the request id at 0, the sheet's address at 1 and its properties at 2. The
    // id has to be handed back to finish() to answer that sheet.
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};

    // The unsent count is captured by value and may be loading or failed as well as a number, so a
    // test can pick the outbox's state before the container exists.
    explicit Flow(fw::AsyncValue<int> unsent = fw::AsyncValue<int>::data(0))
        : container(parts.with(
              {profileRepositoryProvider.overrideWithValue(repo),
               appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
               unsentWriteCountProvider.overrideWith([unsent](fw::Ref&) { return unsent; })})) {
        fw::setRootSheetHost(&host);
        testing_support::TestSession::signIn(container, testing_support::testUser(7));
    }
    // Runs before the members are destroyed, so the root host is cleared while this one still
    // exists and no later test is left with a dangling pointer.
    ~Flow() { fw::setRootSheetHost(nullptr); }

    void codeAnswer(const Json& data) { transport->answer("POST", "/me/sessions/code", 200, fake_api::envelope(data)); }
    // Counts by path alone, whatever the method, and the path must match in full: a request to
    // "/me/sessions/code" does not add to the count for "/me/sessions".
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const auto& r : transport->requests()) n += r.path == path;
        return n;
    }
    QString lastToast() const { return toasts.isEmpty() ? QString() : toasts.last()[0].toString(); }
};

// A page model with its container and request set but not yet started, so a test can look at it
// before the first send. The Flow has to outlive it, as the model is given a pointer to the Flow's
// container.
struct Page {
    DeviceCodeScreenModel model;
    QSignalSpy finished{&model, &DeviceCodeScreenModel::finished};
    Page(Flow& f, DeviceRemoval removal, std::optional<CodeChannelOption> option = std::nullopt) {
        model.setContainer(&f.container);
        model.setRequest({removal, option});
    }
    // Waits for the first send to end, whether it was accepted or refused. A failed ASSERT leaves
    // only this helper, so after a timeout the calling test still runs on.
    void sent() {
        model.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !model.sending(); }, 5000));
    }
};

const CodeChannelOption kPhone{QStringLiteral("phone"), QStringLiteral("+964 750 *** **67"), false};

}  // namespace

TEST(DeviceCode, TheFirstSendAndItsAnswerSetThePage) {
    struct Case {
        const char* what;
        std::optional<CodeChannelOption> option;
        Json answer;
        QString intro;
        QString phoneChannel;
    };
    // The answer wins over the option where it says something: an empty destination falls back to
    // the option's number, and a phone answer without "via" reads as WhatsApp. The expected texts
    // wrap the destination in the Unicode isolates U+2066 and U+2069, which keep it left to right
    // inside other text, and the number's spaces become no-break ones.
    const Case cases[] = {
        {"no channel offered, e-mail answered", std::nullopt,
         Json{{"channel", "email"}, {"destination", "sh****@example.com"}, {"resend_after_seconds", 45}},
         QStringLiteral("We sent a 6-digit code to \u2066sh****@example.com\u2069."), QString()},
        {"phone by SMS", kPhone, Json{{"channel", "phone"}, {"destination", "+964 750 *** **67"}, {"via", "sms"}},
         QStringLiteral("We sent a code by SMS to \u2066+964\u00A0750\u00A0***\u00A0**67\u2069."),
         QStringLiteral("sms")},
        {"phone without via", kPhone, Json{{"channel", "phone"}, {"destination", ""}},
         QStringLiteral("We sent a code to your WhatsApp: \u2066+964\u00A0750\u00A0***\u00A0**67\u2069"),
         QStringLiteral("whatsapp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Flow f;
        f.codeAnswer(c.answer);
        Page p(f, RemoveOneDevice{41}, c.option);
        EXPECT_EQ(p.model.intro(), c.option ? deviceCodeIntro(*lookupAppLocalizations(QStringLiteral("en")), "phone",
                                                              kPhone.destination, std::nullopt)
                                            : QStringLiteral("Enter the code"));
        p.sent();
        EXPECT_EQ(p.model.intro(), c.intro);
        EXPECT_EQ(p.model.phoneChannelText(), c.phoneChannel);
        // The opening send names a channel only when an option was given, and leaves "via" out
        // even for a phone, so the choice between SMS and WhatsApp is read from the answer.
        const Json body = Json::parse(f.transport->requests().back().body->toStdString());
        EXPECT_EQ(body.contains("channel"), c.option.has_value());
        EXPECT_FALSE(body.contains("via"));
        // A countdown is recorded for each case, though only the first answer carries
        // resend_after_seconds.
        EXPECT_TRUE(f.container.read(otpCooldownsProvider.notifier())->until("devices:device_revoke").has_value());
        EXPECT_TRUE(f.toasts.isEmpty());  // a plain send says nothing
    }
}

TEST(DeviceCode, ARefusedSendShowsAsTheCountdownOrAsTheSendError) {
    struct Case {
        const char* what;
        int status;
        const char* code;
        bool countdown;
        bool sendError;
    };
    // All three answers carry the same Retry-After of 30, so the header alone decides nothing. The
    // two 429s start the countdown and differ by their code: OTP_COOLDOWN is no error, while
    // TOO_MANY_REQUESTS is shown as one too. The 500 gets no countdown in spite of the header.
    const Case cases[] = {
        {"resend wait", 429, "OTP_COOLDOWN", true, false},
        {"rate limit", 429, "TOO_MANY_REQUESTS", true, true},
        {"server error", 500, "SERVER_ERROR", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Flow f;
        f.transport->answer("POST", "/me/sessions/code", c.status, refusal(c.code),
                            {{"Content-Type", "application/json"}, {"Retry-After", "30"}});
        Page p(f, RemoveOtherDevices{});
        p.sent();
        EXPECT_EQ(p.model.resendDeadline().isValid(), c.countdown);
        EXPECT_EQ(p.model.hasSendError(), c.sendError);
        EXPECT_EQ(p.model.canConfirm(), !c.sendError);
        // Six digits, so that a missing confirmation can come only from the send error and not
        // from the length check.
        p.model.editCode("123456");
        runCommand(p.model.confirm());
        // Nothing is confirmed while the send error shows; a countdown alone holds nothing back.
        EXPECT_EQ(f.requestsTo("/me/sessions"), c.sendError ? 0 : 1);
    }
}

TEST(DeviceCode, ASecondPageSendsEvenDuringTheCountdownAndAskedChannelsToast) {
    Flow f;
    // Stands in for a countdown left by an earlier page. The key has to be the one this removal
    // uses: signing out everywhere goes under device_revoke_all, removing one device under
    // device_revoke.
    f.container.read(otpCooldownsProvider.notifier())->sent("devices:device_revoke_all", 60);
    f.codeAnswer(Json{{"channel", "phone"}, {"destination", "+964 750 *** **67"}});
    Page p(f, SignOutEverywhere{}, kPhone);
    p.sent();
    EXPECT_EQ(f.requestsTo("/me/sessions/code"), 1);
    f.codeAnswer(Json{{"channel", "phone"}, {"destination", "+964 750 *** **67"}});
    runCommand(p.model.send("sms"));
    const Json body = Json::parse(f.transport->requests().back().body->toStdString());
    EXPECT_EQ(body["channel"], "phone");  // always the opening option's
    EXPECT_EQ(body["via"], "sms");
    EXPECT_EQ(p.model.phoneChannelText(), "sms");  // the asked via, the answer naming none
    EXPECT_EQ(f.lastToast(), "We sent you a new code.");
}

TEST(DeviceCode, TheConfirmationsOutcomes) {
    struct Case {
        const char* what;
        std::function<void(fake_api::FakeTransport&)> script;
        QString codeError;
        bool generalError;
        int finished;  // -1 stays, 0 false, 1 true
        QString code;  // left in the field
    };
    const auto refused = [](int status, const char* code) {
        return [status, code](fake_api::FakeTransport& t) {
            t.answer("DELETE", "/me/sessions/41", status, refusal(code));
        };
    };
    // A code refused with 422 is cleared from the field and explained beside it. A lost connection
    // is a general error and keeps the digits, so the user can confirm again without typing. A 403
    // ends the page with false and leaves its message to a toast.
    const Case cases[] = {
        {"removed",
         [](fake_api::FakeTransport& t) { t.answer("DELETE", "/me/sessions/41", 200, fake_api::envelope(nullptr)); },
         {},
         false,
         1,
         "123456"},
        {"wrong code", refused(422, "OTP_INVALID"), "That code isn't right. Check it and try again.", false, -1, {}},
        {"expired", refused(422, "OTP_EXPIRED"), "This code has expired. Ask for a new one.", false, -1, {}},
        {"too many", refused(422, "OTP_TOO_MANY_ATTEMPTS"), "Too many wrong tries. Ask for a new code.", false, -1, {}},
        {"offline",
         [](fake_api::FakeTransport& t) { t.fail("DELETE", "/me/sessions/41", FailureKind::connectionFailed); },
         {},
         true,
         -1,
         "123456"},
        {"forbidden", refused(403, "FORBIDDEN"), {}, false, 0, "123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Flow f;
        f.codeAnswer(Json{{"channel", "email"}, {"destination", "sh****@example.com"}});
        Page p(f, RemoveOneDevice{41});
        p.sent();
        c.script(*f.transport);
        p.model.editCode("123456");
        runCommand(p.model.confirm());
        EXPECT_EQ(p.model.codeError(), c.codeError);
        EXPECT_EQ(!p.model.generalError().isEmpty(), c.generalError);
        EXPECT_EQ(p.model.code(), c.code);
        if (c.finished < 0) {
            EXPECT_EQ(p.finished.count(), 0);
        } else {
            // An ASSERT, because the next line indexes the first record and would read past the
            // end of an empty spy.
            ASSERT_EQ(p.finished.count(), 1);
            EXPECT_EQ(p.finished[0][0].toBool(), c.finished == 1);
        }
        if (std::string(c.what) == "forbidden") EXPECT_EQ(f.lastToast(), "Refused.");
        // Typing takes a code message away.
        p.model.editCode("1");
        EXPECT_TRUE(p.model.codeError().isEmpty());
    }
}

TEST(DeviceCode, FiveDigitsAskForSixAndSendNothing) {
    Flow f;
    f.codeAnswer(Json{{"channel", "email"}, {"destination", "sh****@example.com"}});
    Page p(f, RemoveOtherDevices{});
    p.sent();
    p.model.editCode("12345");
    runCommand(p.model.confirm());
    EXPECT_EQ(p.model.codeError(), "Enter the 6-digit code.");
    // The code request of the first send has its own path and is not counted here, so zero means
    // that the length check stopped the confirmation before the network.
    EXPECT_EQ(f.requestsTo("/me/sessions"), 0);
}

TEST(DeviceCode, SigningOutEverywhereConfirmsThroughTheSession) {
    Flow f;
    f.codeAnswer(Json{{"channel", "email"}, {"destination", "sh****@example.com"}});
    Page p(f, SignOutEverywhere{});
    p.sent();
    EXPECT_EQ(p.model.confirmLabel(), "Sign out of all devices");
    p.model.editCode("123456");
    runCommand(p.model.confirm());
    // The typed code is handed to the session's logoutAll, which the fake records together with
    // its argument; the session then reads as signed out.
    EXPECT_TRUE(f.parts.auth->calls.contains("logoutAll 123456"));
    EXPECT_EQ(f.container.read(sessionProvider), kSignedOut);
}

TEST(DeviceRemoval, SeveralChannelsAskFirstAndACancelSendsNothing) {
    Flow f;
    L10nViewModel screen;
    const CodeChannelOption email{QStringLiteral("email"), QStringLiteral("sh****@example.com"), true};
    // The task is kept rather than run to its end here, because it stays suspended until the sheet
    // is answered. Running it first would block the test before it could reach finish().
    auto flow = confirmDeviceRemoval(&screen, f.container, RemoveOtherDevices{}, {email, kPhone});
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.opened.count() == 1; }, 5000));
    EXPECT_EQ(f.opened[0][1].toUrl().fileName(), "CodeChannelSheet.qml");
    const QVariantList tiles = f.opened[0][2].toMap().value("tiles").toList();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles[0].value<CodeChannelTile>().key, "code-channel-email");
    EXPECT_EQ(tiles[1].value<CodeChannelTile>().label, "Phone");
    // An empty QVariant is an answer without a chosen channel. The flow then returns false, and no
    // code has been requested.
    f.host.finish(f.opened[0][0].toInt(), QVariant());
    EXPECT_FALSE(runTask(std::move(flow)));
    EXPECT_TRUE(f.transport->requests().isEmpty());
}

TEST(ConfirmSignOutEverywhere, OfflineTheDeviceListFailsWithAToastAndTheUserStays) {
    Flow f;
    f.transport->fail("GET", "/me/sessions", FailureKind::connectionFailed);
    L10nViewModel screen;
    auto flow = confirmSignOut(&screen, f.container, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.opened.count() == 1; }, 5000));
    const QVariantMap sheet = f.opened[0][2].toMap();
    EXPECT_EQ(sheet.value("title"), "Sign out everywhere?");
    EXPECT_EQ(sheet.value("confirmLabel"), "Sign out of all devices");
    EXPECT_TRUE(sheet.value("destructive").toBool());
    // Yes to the question leads on to the device list, which is scripted to fail. The flow
    // therefore ends with one toast, and the count of opened sheets stays at one.
    f.host.finish(f.opened[0][0].toInt(), true);
    runTask(std::move(flow));
    EXPECT_EQ(f.toasts.count(), 1);
    EXPECT_EQ(f.opened.count(), 1);  // no code step
    EXPECT_EQ(accountIdOf(f.container.read(sessionProvider)), 7);
}

TEST(ConfirmSignOutEverywhere, UnsentWritesAreWarnedAboutAndAnUnknownCountIsDestructive) {
    struct Case {
        const char* what;
        fw::AsyncValue<int> unsent;
        bool everywhere;
        QString messageStart;
        bool destructive;
    };
    // Waiting writes change both the message and the button: with three, the text opens with their
    // number and the button is destructive. A failed count has no number to show, so the message
    // stays the ordinary one, but the button is destructive all the same. Only a known zero leaves
    // it plain.
    const Case cases[] = {
        {"here, three waiting", fw::AsyncValue<int>::data(3), false, "Not sent yet: 3.", true},
        {"everywhere, three waiting", fw::AsyncValue<int>::data(3), true, "Not sent yet: 3.", true},
        {"here, the outbox failed", fw::AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("db"))),
         false, "Your data is safe", true},
        {"here, nothing waiting", fw::AsyncValue<int>::data(0), false, "Your data is safe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Flow f(c.unsent);
        L10nViewModel screen;
        auto flow = confirmSignOut(&screen, f.container, c.everywhere);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.opened.count() == 1; }, 5000));
        const QVariantMap sheet = f.opened[0][2].toMap();
        // Only the opening words are compared, so the rest of the message is left open; the full
        // text is printed when the check fails.
        EXPECT_TRUE(sheet.value("message").toString().startsWith(c.messageStart))
            << sheet.value("message").toString().toStdString();
        EXPECT_EQ(sheet.value("destructive").toBool(), c.destructive);
        f.host.finish(f.opened[0][0].toInt(), false);
        runTask(std::move(flow));
        EXPECT_TRUE(f.transport->requests().isEmpty());
    }
}

TEST(ConfirmSignOutEverywhere, AnOutboxThatNeverAnswersIsWaitedForAtMostTwoSeconds) {
    // This value stays loading for the whole test, so only the flow's own time limit can bring the
    // sheet up.
    Flow f(fw::AsyncValue<int>::loading());
    L10nViewModel screen;
    auto flow = confirmSignOut(&screen, f.container, false);
    EXPECT_EQ(f.opened.count(), 0);  // still waiting for the outbox
    // The ten seconds are just the test's patience. They show that the sheet does come without a
    // count, not the exact moment it does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.opened.count() == 1; }, 10000));
    // A count that did not arrive in time is treated like a failed one: the button warns.
    EXPECT_TRUE(f.opened[0][2].toMap().value("destructive").toBool());
    f.host.finish(f.opened[0][0].toInt(), false);
    runTask(std::move(flow));
}

TEST(QrReset, ARefusalToastsAndKeepsTheOldCode) {
    Flow f;
    f.transport->answer("POST", "/me/qr/reset", 503, refusal("SERVICE_UNAVAILABLE"));
    L10nViewModel screen;
    auto flow = confirmQrReset(&screen, f.container);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.opened.count() == 1; }, 5000));
    EXPECT_EQ(f.opened[0][2].toMap().value("confirmLabel"), "Yes, reset it");
    f.host.finish(f.opened[0][0].toInt(), true);
    runTask(std::move(flow));
    EXPECT_EQ(f.lastToast(), "Refused.");
    // One POST also shows that the refused reset is not repeated by itself.
    EXPECT_EQ(f.requestsTo("/me/qr/reset"), 1);
}
