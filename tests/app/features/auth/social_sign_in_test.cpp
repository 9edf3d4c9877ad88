// The social sign-in section's choice and the Google and Apple buttons' flows, with fake services and a sheet host
// that records what opens.
#include "app/features/auth/presentation/widgets/social_sign_in.h"
#include "app/core/network/api_exception.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/app_config/application/app_config_state.h"
#include "app/features/auth/data/apple_auth.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/auth/data/google_auth.h"
#include "app/features/auth/presentation/widgets/apple_button.h"
#include "app/features/auth/presentation/widgets/google_button.h"
#include "framework/async/completer.h"
#include "framework/ui/sheet_host.h"
#include "tests/support/log_capture.h"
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

// Follows the Google and Apple buttons from a press to its end: a signed-in account, a sheet, a
// toast or nothing. The fake services hold a press at a completer, so a test starts signIn(),
// checks the busy flag, then completes or fails the answer. A token or credential goes on to the
// fake repository, whose reply becomes the session's account. An open sheet keeps the command
// waiting, so a test must close it before running the command to its end.
class FakeGoogle : public GoogleAuth {
public:
    GoogleAvailability available = GoogleAvailability::ready;
    fw::Completer<std::optional<QString>> answer;
    int calls = 0;
    GoogleAvailability availability() const override { return available; }
    QCoro::Task<std::optional<QString>> idToken() override {
        ++calls;
        co_return co_await answer.wait();
    }
};

// Waits like the Google fake. An empty answer stands for the user closing the window, and a
// failure is thrown out of credential().
class FakeApple : public AppleAuth {
public:
    fw::Completer<std::optional<AppleCredential>> answer;
    QCoro::Task<std::optional<AppleCredential>> credential() override { co_return co_await answer.wait(); }
};

User userWithId(qint64 id) { return testing_support::testUser(id); }

// The session's account calls, and the two social sign-ins answering the account 5 (Google) or 6 (Apple).
class FakeRepository : public testing_support::FakeAuthRepository {
public:
    // Thrown after the call is recorded, so a test can tell a refused sign-in from one that never
    // reached the server.
    std::optional<ApiException> refusal;
    QStringList calls;
    QCoro::Task<AuthResponse> google(QString idToken, QString locale) override {
        calls << QStringLiteral("google ") + idToken + QStringLiteral(" ") + locale;
        if (refusal) throw *refusal;
        co_return AuthResponse{QStringLiteral("t"), QStringLiteral("Bearer"), userWithId(5), false, false};
    }
    QCoro::Task<AuthResponse> apple(QString code, std::optional<QString> family, std::optional<QString> given,
                                    QString identity, QString locale) override {
        // The family name comes before the given name, and a dash marks an absent one. All values
        // go in through one arg() call, so a percent sign inside a value is not taken for a
        // placeholder.
        calls << QStringLiteral("apple %1 %2 %3 %4 %5")
                     .arg(code, family.value_or("-"), given.value_or("-"), identity, locale);
        if (refusal) throw *refusal;
        co_return AuthResponse{QStringLiteral("t"), QStringLiteral("Bearer"), userWithId(6), false, false};
    }
};

// Holds one button test's services, container and sheet host. The fakes and session parts are
// declared before the container that is built from them, and the host before its spies.
struct Buttons {
    std::shared_ptr<FakeGoogle> google = std::make_shared<FakeGoogle>();
    std::shared_ptr<FakeApple> apple = std::make_shared<FakeApple>();
    std::shared_ptr<FakeRepository> repository = std::make_shared<FakeRepository>();
    testing_support::TestSession parts;
    // No language is stored here, and the locale recorded with each sign-in is then "ckb".
    std::shared_ptr<AppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    fw::ProviderContainer container{
        {appPrefsProvider.overrideWithValue(prefs),
         tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(parts.tokens)),
         accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(parts.cleaner)),
         googleAuthProvider.overrideWithValue(std::shared_ptr<GoogleAuth>(google)),
         appleAuthProvider.overrideWithValue(std::shared_ptr<AppleAuth>(apple)),
         authRepositoryProvider.overrideWithValue(std::shared_ptr<AuthRepository>(repository))}};
    fw::SheetHost host;
    QSignalSpy opened{&host, &fw::SheetHost::openRequested};
    QSignalSpy toasts{&host, &fw::SheetHost::toastRequested};

    Buttons() {
        // The global host must be set before a button can open a sheet or toast; the destructor
        // clears it while the host still exists.
        fw::setRootSheetHost(&host);
        testing_support::TestSession::settled(container);
    }
    std::optional<qint64> signedIn() { return accountIdOf(container.read(sessionProvider)); }
    ~Buttons() { fw::setRootSheetHost(nullptr); }
    template <typename M>
    M* model() {
        // The caller owns the model. Tests wrap it in a unique_ptr, except the one that deletes it
        // in the middle of a sign-in.
        auto* m = new M();
        m->setContainer(&container);
        return m;
    }
    // An open request carries the request's number, the sheet's address and its properties, in
    // that order; the helpers here read them by position.
    QString sheetTitle(int i = 0) const { return opened[i][2].toMap().value("title").toString(); }
    QString sheetFile(int i = 0) const { return opened[i][1].toUrl().fileName(); }
    // Dismissing by the request's number is what lets the command waiting on that sheet go on.
    void closeSheet(int i = 0) { host.finishDismissed(opened[i][0].toInt()); }
};

ApiException refused(const char* code, const char* message, int status = 422) {
    return ApiException(status, QString::fromLatin1(code), QString::fromLatin1(message));
}

TEST(SocialButtons, GoogleUnlessSwitchedOffOrHiddenAndAppleNever) {
    AppFeatures on;
    AppFeatures off;
    off.google = false;
    AppFeatures appleOnly = off;
    appleOnly.apple = true;
    // The first value is Apple and the second Google. An unconfigured Google still shows its
    // button, since pressing it explains the situation; only "hidden" or the switch removes it.
    // Apple stays off even with its switch on.
    EXPECT_EQ(socialButtons(on, GoogleAvailability::ready), (SocialButtons{false, true}));
    EXPECT_EQ(socialButtons(on, GoogleAvailability::notConfigured), (SocialButtons{false, true}));
    EXPECT_EQ(socialButtons(on, GoogleAvailability::hidden), (SocialButtons{false, false}));
    EXPECT_EQ(socialButtons(off, GoogleAvailability::ready), (SocialButtons{false, false}));
    EXPECT_EQ(socialButtons(appleOnly, GoogleAvailability::ready), (SocialButtons{false, false}));

    Buttons b;
    std::unique_ptr<SocialSignInModel> section(b.model<SocialSignInModel>());
    EXPECT_TRUE(section->showGoogle());
    EXPECT_FALSE(section->showApple());
}

TEST(GoogleButton, NotConfiguredExplainsItselfWithoutBusy) {
    Buttons b;
    b.google->available = GoogleAvailability::notConfigured;
    std::unique_ptr<GoogleButtonModel> button(b.model<GoogleButtonModel>());
    QSignalSpy busy(button.get(), &GoogleButtonModel::busyChanged);
    // The press stays open while the sheet is up, so it is kept and finished only after the sheet
    // closes.
    auto press = button->signIn();
    drainEvents();
    ASSERT_EQ(b.opened.count(), 1);
    EXPECT_EQ(b.sheetFile(), "SocialSignInSheet.qml");
    EXPECT_EQ(b.sheetTitle(), "Google isn't available yet");
    // The glyph lies beyond U+FFFF and takes two UTF-16 units, so it is compared as a string, not
    // as one QChar.
    EXPECT_EQ(b.opened[0][2].toMap().value("glyph").toString(), QString::fromUtf16(u"\U000F02AD"));
    b.closeSheet();
    runCommand(press);
    // The spy counts changes, so zero proves that busy was never switched on, even briefly. The
    // Google service was not asked either.
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(b.google->calls, 0);
}

TEST(GoogleButton, EachOutcomeEndsInItsSheetToastOrNothing) {
    // Each case answers the waiting service in its own way and names what must follow; a case with
    // neither sheet nor toast ends silently.
    struct Case {
        const char* name;
        std::function<void(Buttons&)> answer;
        QString sheetTitle;  // empty: no sheet
        QString toast;       // empty: no toast
    };
    const Case cases[] = {
        {"declined", [](Buttons& b) { b.google->answer.complete(std::nullopt); }, {}, {}},
        {"signed in", [](Buttons& b) { b.google->answer.complete(QStringLiteral("id-token")); }, {}, {}},
        {"refused by the server",
         [](Buttons& b) {
             b.repository->refusal = refused("INVALID_TOKEN", "The sign-in could not be confirmed.");
             b.google->answer.complete(QStringLiteral("id-token"));
         },
         {},
         QStringLiteral("The sign-in could not be confirmed.")},
        {"keyring refuses the token",
         [](Buttons& b) {
             // The server accepts the sign-in, but the token cannot be stored. The account must
             // then not count as signed in, and the user gets the keyring message.
             b.parts.keyring->failWrites = true;
             b.google->answer.complete(QStringLiteral("id-token"));
         },
         {},
         QStringLiteral("Kivora couldn't keep your sign-in safe on this computer: the system keyring isn't available. "
                        "Start or unlock it, then try again.")},
        {"flow failed",
         [](Buttons& b) {
             b.google->answer.fail(std::make_exception_ptr(GoogleSignInFailed(QStringLiteral("timeout"))));
         },
         QStringLiteral("Google sign-in didn't work"),
         {}},
        {"unavailable after all",
         [](Buttons& b) { b.google->answer.fail(std::make_exception_ptr(GoogleUnavailable())); },
         QStringLiteral("Google isn't available yet"),
         {}},
        {"anything else",
         [](Buttons& b) { b.google->answer.fail(std::make_exception_ptr(std::runtime_error("boom"))); },
         QStringLiteral("Google sign-in didn't work"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Buttons b;
        std::unique_ptr<GoogleButtonModel> button(b.model<GoogleButtonModel>());
        auto press = button->signIn();
        // signIn() runs up to its first wait at once, so busy is already on before the service
        // answers.
        EXPECT_TRUE(button->busy());
        c.answer(b);
        // Without a sheet the command can simply run to its end. With one, running it first would
        // wait for a sheet that nobody closes, so the test waits for the sheet, checks it and
        // dismisses it.
        if (c.sheetTitle.isEmpty()) {
            runCommand(press);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return b.opened.count() == 1; }, 5000));
            EXPECT_FALSE(button->busy());  // cleared before the sheet shows
            EXPECT_EQ(b.sheetTitle(), c.sheetTitle);
            b.closeSheet();
            runCommand(press);
        }
        drainEvents();
        EXPECT_FALSE(button->busy());
        // Account 5 is the one the fake repository gives to Google sign-ins; the other outcomes
        // must leave nobody signed in.
        EXPECT_EQ(b.signedIn(), std::string(c.name) == "signed in" ? std::optional<qint64>(5) : std::nullopt);
        EXPECT_EQ(b.opened.count(), c.sheetTitle.isEmpty() ? 0 : 1);
        ASSERT_EQ(b.toasts.count(), c.toast.isEmpty() ? 0 : 1);
        if (!c.toast.isEmpty()) EXPECT_EQ(b.toasts[0][0].toString(), c.toast);
    }
}

TEST(GoogleButton, ASuspendedAccountHoldsBusyUntilItsSheetCloses) {
    Buttons b;
    b.repository->refusal = refused("ACCOUNT_SUSPENDED", "This account is suspended.", 403);
    std::unique_ptr<GoogleButtonModel> button(b.model<GoogleButtonModel>());
    auto press = button->signIn();
    auto again = button->signIn();  // a second press while the flow runs does nothing
    EXPECT_TRUE(testing_support::commandEnded(again));
    b.google->answer.complete(QStringLiteral("id-token"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.opened.count() == 1; }, 5000));
    EXPECT_EQ(b.sheetFile(), "AccountSuspendedSheet.qml");
    // Here busy stays on while the sheet is open, unlike the failure sheets, which appear after it
    // is cleared.
    EXPECT_TRUE(button->busy());
    b.closeSheet();
    runCommand(press);
    EXPECT_FALSE(button->busy());
    EXPECT_EQ(b.toasts.count(), 0);
    // One call to Google for two presses: the second ended before it reached the service.
    EXPECT_EQ(b.google->calls, 1);
    EXPECT_EQ(b.repository->calls, QStringList{"google id-token ckb"});
}

TEST(GoogleButton, AScreenGoneMidFlowShowsNothingButTheSignInStillRuns) {
    Buttons b;
    auto* button = b.model<GoogleButtonModel>();
    auto press = button->signIn();
    // The model goes away while its command waits for Google. The rest of the command must work
    // without it, so the account is still set in the session, but no sheet or toast appears.
    delete button;
    b.google->answer.complete(QStringLiteral("id-token"));
    runCommand(press);
    EXPECT_EQ(b.repository->calls, QStringList{"google id-token ckb"});
    EXPECT_EQ(b.signedIn(), 5);
    drainEvents();
    EXPECT_EQ(b.opened.count(), 0);
    EXPECT_EQ(b.toasts.count(), 0);
}

TEST(AppleButton, SignsInWithTheCredentialAndLogsItsTrail) {
    // The capture starts before the fixture and the press, so the lines written during the sign-in
    // are in it.
    testing_support::LogCapture log;
    Buttons b;
    std::unique_ptr<AppleButtonModel> button(b.model<AppleButtonModel>());
    auto press = button->signIn();
    EXPECT_TRUE(button->busy());
    // The given name arrives with spaces around it and is recorded as "Shilan"; the absent family
    // name becomes the dash in front of it.
    b.apple->answer.complete(
        AppleCredential::of(QStringLiteral("h.p.s"), QStringLiteral("code"), QStringLiteral(" Shilan "), std::nullopt));
    runCommand(press);
    EXPECT_FALSE(button->busy());
    EXPECT_EQ(b.repository->calls, QStringList{"apple code - Shilan h.p.s ckb"});
    EXPECT_EQ(b.signedIn(), 6);
    EXPECT_TRUE(log.lines().contains("[kivora.apple] session: signIn ok user_id=6"));
    EXPECT_EQ(b.opened.count(), 0);
}

TEST(AppleButton, FailuresEndInTheFailureSheetOrAToastWithTheirLogLine) {
    struct Case {
        const char* name;
        std::function<void(Buttons&)> answer;
        QString logLine;
        bool sheet;
    };
    // An empty log line means that the log is not checked for that case. A failure of the service
    // opens a sheet, while a refusal by the server shows a toast; each leaves its own log line.
    const Case cases[] = {
        {"closed by the user", [](Buttons& b) { b.apple->answer.complete(std::nullopt); }, {}, false},
        {"service failed",
         [](Buttons& b) {
             b.apple->answer.fail(std::make_exception_ptr(AppleSignInFailed(QStringLiteral("unavailable"))));
         },
         QStringLiteral("[kivora.apple] ui: AppleSignInFailed code=unavailable"), true},
        {"server refused",
         [](Buttons& b) {
             b.repository->refusal = refused("INVALID_TOKEN", "No.");
             b.apple->answer.complete(AppleCredential::of(QStringLiteral("t"), QStringLiteral("c"), {}, {}));
         },
         QStringLiteral("[kivora.apple] ui: server rejected status=422 code=INVALID_TOKEN message=No."), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a line from an earlier case cannot satisfy a later
        // check.
        testing_support::LogCapture log;
        Buttons b;
        std::unique_ptr<AppleButtonModel> button(b.model<AppleButtonModel>());
        auto press = button->signIn();
        c.answer(b);
        if (c.sheet) {
            // As with Google, the sheet has to be seen and closed before the command can be run to
            // its end.
            ASSERT_TRUE(QTest::qWaitFor([&] { return b.opened.count() == 1; }, 5000));
            EXPECT_EQ(b.sheetTitle(), "Apple sign-in didn't work");
            EXPECT_EQ(b.opened[0][2].toMap().value("glyph").toString(), QString::fromUtf16(u"\U000F0035"));
            b.closeSheet();
        }
        runCommand(press);
        drainEvents();
        EXPECT_FALSE(button->busy());
        if (!c.logLine.isEmpty()) EXPECT_TRUE(log.lines().contains(c.logLine)) << log.lines().join("\n").toStdString();
        EXPECT_EQ(b.opened.count(), c.sheet ? 1 : 0);
        EXPECT_EQ(b.toasts.count(), std::string(c.name) == "server refused" ? 1 : 0);
    }
}

}  // namespace
