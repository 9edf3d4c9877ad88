// The session over a scripted account repository, an in-memory keyring and the test clock: restore with its
// bounds, sign-in and its keyring failures, the three ways out, updateUser, refreshUser, and the setter's order.
#include "app/core/session/session.h"
#include "app/composition/app_composition.h"
#include "app/core/crash/crash_reporting.h"
#include "app/core/data/account_scope.h"
#include "app/core/network/network_providers.h"
#include "app/core/registry/app_registry.h"
#include "app/core/routing/gate_session.h"
#include "framework/platform/app_timer.h"
#include "tests/support/fake_api/fake_transport.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_session.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// The default words differ from the device's Arabic and light in SessionFixture, so adopting them
// by mistake would show.
User account(qint64 id, const char* locale = "ckb", const char* theme = "system") {
    User u = testing_support::testUser(id);
    u.locale = QString::fromLatin1(locale);
    u.theme = QString::fromLatin1(theme);
    return u;
}

AuthResponse answerFor(User user, const char* token = "tok-abc123") {
    AuthResponse r;
    r.token = QString::fromLatin1(token);
    r.user = std::move(user);
    return r;
}

// Used in three steps: construct it, script parts (the repository, the keyring, the cleaner), then
// call start(). The restore runs inside start(), so anything scripted later comes too late for it.
struct SessionFixture {
    // Declared first, so it is in place before the container is built and is still there when the
    // container is destroyed.
    fw::ManualClock clock;
    testing_support::TestSession parts;
    std::shared_ptr<MemoryAppPrefs> prefs = std::make_shared<MemoryAppPrefs>();
    std::unique_ptr<fw::ProviderContainer> c;
    std::vector<SessionState> seen;
    // Declared after seen and c, so it is destroyed before them and its callback cannot write to a
    // vector that is gone.
    fw::Subscription sub;

    // storedToken: what the keyring holds at start. The device starts in Arabic and light.
    explicit SessionFixture(std::optional<QString> storedToken = std::nullopt) {
        if (storedToken) parts.keyring->entries[SecureTokenStore::kKey] = *storedToken;
        // Written before the container exists, so the session finds these words already on the
        // device.
        runTask(prefs->setString("language", "ar"));
        runTask(prefs->setString("theme_mode", "light"));
        c = std::make_unique<fw::ProviderContainer>(
            parts.with({appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs))}));
    }
    // Builds the session (its restore runs right after) and records every state.
    void start() {
        // The final true also delivers the current state at once, which is why the first recorded
        // entry is the restoring state and not the first change after it.
        sub = c->listen(
            sessionProvider, [this](const auto&, const SessionState& s) { seen.push_back(s); }, true);
        drainEvents();
    }
    std::shared_ptr<Session> session() { return c->read(sessionProvider.notifier()); }
    SessionState state() { return c->read(sessionProvider); }
    int epoch() { return c->read(sessionEpochProvider)->value(); }
    std::optional<QString> stored() {
        auto it = parts.keyring->entries.find(SecureTokenStore::kKey);
        return it == parts.keyring->entries.end() ? std::nullopt : std::optional(it->second);
    }
    void signIn(User user, const char* token = "tok-abc123") {
        runTask(session()->signIn(answerFor(std::move(user), token)));
    }
};

// Runs a task that is expected to fail and returns its ApiException, so the caller can check code
// and status in one expression. If nothing is thrown, the test is marked failed and a filler error
// is returned so that it can go on.
template <typename T>
ApiException errorOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (const ApiException& e) { return e; }
    ADD_FAILURE() << "no ApiException";
    return ApiException::invalidResponse();
}

}  // namespace

// Each case scripts one outcome of the "/me" request. A network error, a 500 or an unreadable
// answer leaves the session restoring with that error, while a missing token or a 401 settles it
// as signed out.
TEST(SessionRestore, EachStartSettlesAsItsTokenAndServerAllow) {
    const auto networkError = ApiException::networkError();
    const auto serverError = ApiException(500, "SERVER_ERROR");
    // token is what the keyring holds at start; me, meFailure and meBroken script the answer; the
    // remaining fields are what must hold afterwards. The epoch is 1 only where a user arrives and
    // stays 0 elsewhere, since nobody was signed in before either.
    struct Case {
        const char* what;
        std::optional<QString> token;
        std::optional<User> me;
        std::optional<ApiException> meFailure;
        bool meBroken;
        SessionState settled;
        int epoch;
        bool tokenKept;
    } cases[] = {
        {"no stored token", std::nullopt, std::nullopt, std::nullopt, false, kSignedOut, 0, false},
        {"user fetched", "tok-1", account(7, "en", "dark"), std::nullopt, false, SignedIn{account(7, "en", "dark")}, 1,
         true},
        {"offline", "tok-1", std::nullopt, networkError, false, SessionRestoring{networkError}, 0, true},
        {"server error", "tok-1", std::nullopt, serverError, false, SessionRestoring{serverError}, 0, true},
        {"refused with 401", "tok-1", std::nullopt, ApiException(401, "UNAUTHENTICATED"), false, kSignedOut, 0, false},
        {"unreadable answer", "tok-1", std::nullopt, std::nullopt, true,
         SessionRestoring{ApiException::invalidResponse()}, 0, true},
    };
    for (const auto& k : cases) {
        // The pending crash reports are shared by the whole process, so each case starts from none
        // and the last line leaves none for other tests.
        CrashReporting::resetForTests();
        SessionFixture f(k.token);
        // Scripted before start(), because the restore asks for the user while start() drains the
        // events.
        f.parts.auth->me_ = k.me;
        f.parts.auth->meFailure = k.meFailure;
        f.parts.auth->meBroken = k.meBroken;
        f.start();
        ASSERT_EQ(f.seen.size(), 2u) << k.what;  // watchers see restoring first, then one settled state
        EXPECT_EQ(f.seen[0], kSessionRestoring) << k.what;
        EXPECT_EQ(f.state(), k.settled) << k.what << " " << toString(f.state()).toStdString();
        EXPECT_EQ(f.epoch(), k.epoch) << k.what;
        // Of the failures only the 401 removes the entry. After the others the token may still be
        // good, so it stays for a later retry.
        EXPECT_EQ(f.stored().has_value(), k.tokenKept) << k.what;
        // The restored token is the one in use.
        EXPECT_EQ(f.parts.tokens->token(), k.tokenKept ? k.token : std::nullopt) << k.what;
        EXPECT_EQ(f.parts.auth->calls, k.token ? QStringList{"me"} : QStringList{}) << k.what;  // no token: no request
        EXPECT_TRUE(f.parts.cleaner->runs.empty()) << k.what;  // a restore never cleans the device
        // Only an answer that is neither a user nor a server's refusal is a step failure.
        EXPECT_EQ(CrashReporting::pending().size(), k.meBroken ? 1u : 0u) << k.what;
        // Only a signed-in user's words replace the device's language and theme.
        const bool adopted = k.me.has_value();
        // In the "user fetched" case the account's en and dark replace the device's ar and light.
        // In the other cases the device keeps its own.
        EXPECT_EQ(f.prefs->getString("language"), adopted ? "en" : "ar") << k.what;
        EXPECT_EQ(f.prefs->getString("theme_mode"), adopted ? "dark" : "light") << k.what;
        // What the router's gate sees must follow from the settled state in every case, failures
        // included.
        EXPECT_EQ(f.c->read(gateSessionProvider), gateSessionOf(f.state())) << k.what;
    }
    CrashReporting::resetForTests();
}

// A restore that stopped at a network error keeps its token, so restore() can be called again on
// the same session and finish the sign-in.
TEST(SessionRestore, ARetryAfterTheConnectionReturnsSignsIn) {
    SessionFixture f("tok-1");
    f.parts.auth->meFailure = ApiException::networkError();
    f.start();
    ASSERT_EQ(f.state(), SessionState(SessionRestoring{ApiException::networkError()}));
    // meFailure is cleared as well as me_ set, so that the second request has only a user to
    // return.
    f.parts.auth->meFailure.reset();
    f.parts.auth->me_ = account(7);
    runTask(f.session()->restore());
    EXPECT_EQ(f.state(), SessionState(SignedIn{account(7)}));
    // The failed attempt did not raise the epoch, so the first arrival of a user still makes it 1.
    EXPECT_EQ(f.epoch(), 1);
    // restore passed through restoring without error before it settled.
    EXPECT_EQ(f.seen[f.seen.size() - 2], kSessionRestoring);
}

// Both limits are measured on the manual clock, so the test does not wait in real time. Each block
// has its own fixture and so its own clock.
TEST(SessionRestore, ItsTwoTimeLimits) {
    CrashReporting::resetForTests();
    testing_support::LogCapture log;
    {
        // A slow "/me": TIMEOUT after 10 s, recorded under the restore's step name; the token stays.
        SessionFixture f("tok-1");
        // Keeps "/me" unanswered until meGate is completed further down.
        f.parts.auth->holdMe = true;
        f.start();
        // One millisecond short of the limit nothing may have changed. The next step of 1 ms
        // reaches 10 s exactly, and the timeout must fire then.
        f.clock.advance(9'999ms);
        drainEvents();
        EXPECT_EQ(f.state(), kSessionRestoring);
        f.clock.advance(1ms);
        drainEvents();
        EXPECT_EQ(f.state(), SessionState(SessionRestoring{ApiException::timeout()}));
        // A timeout is reported as a step failure, unlike the network error and the 500 in the
        // test above, which leave no report.
        ASSERT_EQ(CrashReporting::pending().size(), 1u);
        EXPECT_EQ(CrashReporting::pending()[0].second, "session.restore");
        EXPECT_TRUE(f.stored().has_value());
        f.parts.auth->meGate.complete(true);  // the late answer is dropped
        drainEvents();
        EXPECT_EQ(f.state(), SessionState(SessionRestoring{ApiException::timeout()}));
    }
    {
        // A keyring that does not answer within 4 s counts as no token: signed out, nothing asked of the server.
        SessionFixture f("tok-1");
        // Set before start(), so the restore's very first read of the token is the call that
        // hangs.
        f.parts.keyring->holdCalls = true;
        f.start();
        // Only the wait for the keyring is limited here. With no token to use, the restore ends
        // without going on to "/me".
        f.clock.advance(4s);
        drainEvents();
        EXPECT_EQ(f.state(), kSignedOut);
        EXPECT_TRUE(f.parts.auth->calls.isEmpty());
        // The failed read goes on to delete the entry: that call must not be held too, or it never ends.
        f.parts.keyring->holdCalls = false;
        f.parts.keyring->releaseHeld(false);
        drainEvents();
    }
    // One log capture spans both blocks, so a count of 1 shows that each limit logged its line
    // once and that the other block did not add to it.
    EXPECT_TRUE(log.lines().filter("session.restore failed (timeout)").size() == 1)
        << log.lines().join("\n").toStdString();
    EXPECT_TRUE(log.lines().filter("session.token_read failed").size() == 1) << log.lines().join("\n").toStdString();
    CrashReporting::resetForTests();
}

// Follows the epoch through three sign-ins: 0 to 1 for account 7, still 1 when 7 signs in again
// with a new token, and 2 for account 8. The user's language and theme are adopted each time, also
// when the account is the same.
TEST(SessionSignIn, StoresTheTokenAdoptsTheUsersWordsAndChangesTheEpochPerAccount) {
    SessionFixture f;
    f.start();
    ASSERT_EQ(f.state(), kSignedOut);
    f.signIn(account(7, "en", "dark"));
    EXPECT_EQ(f.state(), SessionState(SignedIn{account(7, "en", "dark")}));
    EXPECT_EQ(f.stored(), QString("tok-abc123"));
    EXPECT_EQ(f.parts.tokens->token(), QString("tok-abc123"));
    EXPECT_EQ(f.prefs->getString("language"), "en");  // the device had Arabic and light
    EXPECT_EQ(f.prefs->getString("theme_mode"), "dark");
    EXPECT_EQ(f.epoch(), 1);

    f.signIn(account(7, "ar", "other"), "tok-second");  // the same account again: no account change
    EXPECT_EQ(f.epoch(), 1);
    EXPECT_EQ(f.prefs->getString("language"), "ar");
    EXPECT_EQ(f.prefs->getString("theme_mode"), "system");  // an unknown word is the system theme
    // The locale "xx" is not a known language. The setting becomes ckb and does not stay at the ar
    // adopted just before.
    f.signIn(account(8, "xx"), "tok-third");                // another account
    EXPECT_EQ(f.epoch(), 2);
    EXPECT_EQ(f.prefs->getString("language"), "ckb");
    // Providers that watch only the account id must see the new account too.
    EXPECT_EQ(f.c->read(accountIdProvider), 8);
}

// The token has to be stored before anything else changes. If the write fails, is locked out or
// never returns, the caller gets one error code and the state, the epoch, the token in use and the
// device's words all stay as they were.
TEST(SessionSignIn, AKeyringThatCannotKeepTheTokenFailsClearlyAndChangesNothing) {
    using Kind = fw::SecureStorageError::Kind;
    struct Case {
        const char* what;
        // Chooses between the two ways to script the keyring below: a value makes writes fail with
        // that kind, none holds the calls back.
        std::optional<Kind> failure;  // none: the write never answers
        const char* line;
    } cases[] = {
        {"no keyring", Kind::unavailable, "[kivora.session] secure storage unavailable: write failed"},
        {"locked", Kind::locked, "[kivora.session] secure storage locked: write failed"},
        {"no answer", std::nullopt, "[kivora.session] secure storage timeout: TimeoutException after 60000 ms"},
    };
    for (const auto& k : cases) {
        testing_support::LogCapture log;
        SessionFixture f;
        f.start();
        if (k.failure) {
            // Set after start(), so the restore has already settled as signed out and only the
            // sign-in meets the failure.
            f.parts.keyring->failWrites = true;
            f.parts.keyring->failKind = *k.failure;
        } else {
            f.parts.keyring->holdCalls = true;
        }
        std::optional<ApiException> error;
        bool done = false;
        // A coroutine without captures: the session and the two result pointers are parameters,
        // which are copied into its frame. It records the result in locals, because the hanging
        // case needs the clock moved while the sign-in is still running, and runTask would block
        // on it.
        auto attempt = [](std::shared_ptr<Session> s, std::optional<ApiException>* error,
                          bool* done) -> QCoro::Task<void> {
            try {
                co_await s->signIn(answerFor(account(7, "en", "dark"), "tok-secret-777"));
            } catch (const ApiException& e) { *error = e; }
            *done = true;
        };
        // The task is kept in a variable, since in the hanging case the sign-in is still suspended
        // when the next lines run.
        auto running = attempt(f.session(), &error, &done);
        drainEvents();
        if (!k.failure) {
            // Without an answer from the keyring the sign-in must still be waiting here. It ends
            // only once the clock has moved by the save limit.
            EXPECT_FALSE(done) << k.what;
            f.clock.advance(SecureTokenStore::kSaveLimit);
            drainEvents();
        }
        // Must hold before error is read below, because an attempt still under way has written no
        // result yet.
        ASSERT_TRUE(done) << k.what;
        ASSERT_TRUE(error) << k.what;
        // The code is the same for all three causes. Which of them it was can be told only from
        // the log line checked further down.
        EXPECT_EQ(error->code(), ApiException::kSecureStorageUnavailable) << k.what;
        // No status code, since this error arose on the device and not from an answer of the
        // server.
        EXPECT_FALSE(error->statusCode().has_value()) << k.what;
        EXPECT_FALSE(error->message().has_value()) << k.what;
        EXPECT_EQ(f.state(), kSignedOut) << k.what;
        EXPECT_EQ(f.epoch(), 0) << k.what;
        EXPECT_FALSE(f.parts.tokens->token().has_value()) << k.what;  // no token in use
        EXPECT_EQ(f.prefs->getString("language"), "ar") << k.what;    // nothing adopted
        EXPECT_EQ(log.lines().filter(QString::fromLatin1(k.line)).size(), 1)
            << k.what << log.lines().join("\n").toStdString();
        // Searches for the start of the token, so a log line that holds only part of it would fail
        // as well.
        EXPECT_TRUE(log.lines().filter("tok-secret").isEmpty()) << k.what;
        if (!k.failure) {
            // The hold is lifted before the waiting call is released, so that calls which follow
            // from it are not held in turn.
            f.parts.keyring->holdCalls = false;
            f.parts.keyring->releaseHeld(false);
            drainEvents();
        }
    }
}

// Each way out must leave the same result: the token gone from keyring and memory, one cleaning
// run for account 7, and the epoch at 2. What differs is the final state, the reason given to the
// cleaner and the request sent.
TEST(SessionEnd, SignOutEverywhereAndExpiryEndTheSessionAndCleanTheDevice) {
    using Run = testing_support::RecordingCleaner::Run;
    // The first three all call signOut(). They differ only in how the server's side of it goes.
    enum class Way { signOut, signOutOffline, signOutRefused, everywhere, expiry };
    struct Case {
        const char* what;
        Way way;
        SessionState ended;
        Run cleaned;
        QStringList calls;
    } cases[] = {
        {"sign-out", Way::signOut, kSignedOut, {SessionEnd::signedOut, 7}, {"logout"}},
        {"sign-out without a connection", Way::signOutOffline, kSignedOut, {SessionEnd::signedOut, 7}, {"logout"}},
        // The token it revokes refused meanwhile (the logout itself, a request in flight): still a sign-out, once.
        {"sign-out the server answers 401", Way::signOutRefused, kSignedOut, {SessionEnd::signedOut, 7}, {"logout"}},
        {"everywhere", Way::everywhere, kSignedOut, {SessionEnd::signedOut, 7}, {"logoutAll 123456"}},
        {"expiry", Way::expiry, kSessionExpired, {SessionEnd::expired, 7}, {}},
    };
    for (const auto& k : cases) {
        SessionFixture f;
        f.start();
        f.signIn(account(7));
        // Signing in made the epoch 1, so the 2 expected below comes from the ending alone.
        ASSERT_EQ(f.epoch(), 1);
        switch (k.way) {
        case Way::signOut: runTask(f.session()->signOut()); break;
        case Way::signOutOffline:
            // The logout request fails, yet signOut() must not throw and must still end the
            // session on the device.
            f.parts.auth->logoutFailure = ApiException::networkError();
            runTask(f.session()->signOut());
            break;
        case Way::signOutRefused:
            f.parts.auth->logoutFailure = ApiException(401, QStringLiteral("UNAUTHENTICATED"));
            // Sends the unauthorized event while the logout request is under way. The session is
            // already being signed out, so the event must not turn the ending into an expiry or
            // start a second cleaning.
            f.parts.auth->duringLogout = [&f] { f.c->read(authEventsProvider)->emitUnauthorized(); };
            runTask(f.session()->signOut());
            // Lets the event's handling run to its end, so a late second ending would show in the
            // checks below.
            drainEvents();
            break;
        case Way::everywhere: runTask(f.session()->signOutEverywhere("123456")); break;
        case Way::expiry:
            // Expiry starts from the event and not from a call on the session, and it sends no
            // logout, which is why the expected call list is empty.
            f.c->read(authEventsProvider)->emitUnauthorized();
            drainEvents();
            break;
        }
        EXPECT_EQ(f.state(), k.ended) << k.what;
        EXPECT_EQ(f.epoch(), 2) << k.what;
        EXPECT_FALSE(f.stored().has_value()) << k.what;
        EXPECT_FALSE(f.parts.tokens->token().has_value()) << k.what;
        // Compares the whole list, so an additional run fails the case just as a wrong reason or
        // account id does.
        EXPECT_EQ(f.parts.cleaner->runs, std::vector<Run>{k.cleaned}) << k.what;
        EXPECT_EQ(f.parts.auth->calls, k.calls) << k.what;
        EXPECT_FALSE(f.c->read(gateSessionProvider).isSignedIn()) << k.what;

        // A second unauthorized event, or one while nobody is signed in, changes nothing.
        f.c->read(authEventsProvider)->emitUnauthorized();
        // Drained first, since without it the checks could pass merely because the second event
        // had not been handled yet.
        drainEvents();
        EXPECT_EQ(f.state(), k.ended) << k.what;
        EXPECT_EQ(f.parts.cleaner->runs.size(), 1u) << k.what;
        EXPECT_EQ(f.epoch(), 2) << k.what;
    }
}

TEST(SessionEnd, ARefusedSignOutEverywhereLeavesTheUserSignedIn) {
    SessionFixture f;
    f.start();
    f.signIn(account(7));
    // The scripted repository rejects this code. The error must reach the caller before any local
    // step is taken, unlike signOut(), which ends the session even when its request fails.
    EXPECT_EQ(errorOf(f.session()->signOutEverywhere("000001")).code(), "OTP_INVALID");
    EXPECT_EQ(f.state(), SessionState(SignedIn{account(7)}));
    EXPECT_EQ(f.stored(), QString("tok-abc123"));
    EXPECT_TRUE(f.parts.cleaner->runs.empty());
    EXPECT_EQ(f.epoch(), 1);
}

TEST(SessionUser, UpdateUserReplacesOnlyTheSignedInAccountsUser) {
    SessionFixture f;
    f.start();
    // Nobody is signed in, so a late user answer must not sign anyone in.
    f.session()->updateUser(account(7));
    EXPECT_EQ(f.state(), kSignedOut);  // signed out: dropped

    f.signIn(account(7));
    // Collects account id changes from here on. The sign-in came before the listener, so an empty
    // list at the end of the update means that the update itself notified nobody.
    std::vector<std::optional<qint64>> ids;
    auto idSub =
        f.c->listen(accountIdProvider, [&](const auto&, const std::optional<qint64>& id) { ids.push_back(id); });
    // Same id as the signed-in user with two fields changed, which is what makes the session
    // accept it.
    User renamed = account(7);
    renamed.name = QStringLiteral("Shilan A.");
    renamed.displayCurrency = Currency::usd;
    f.session()->updateUser(renamed);
    EXPECT_EQ(f.state(), SessionState(SignedIn{renamed}));
    // The gate's copy of the user is refreshed as well, although neither the account nor the epoch
    // changed.
    EXPECT_EQ(f.c->read(gateSessionProvider).user->displayCurrency, "USD");
    EXPECT_EQ(f.epoch(), 1);
    EXPECT_TRUE(ids.empty());  // the same account: its watchers hear nothing

    f.session()->updateUser(account(8));  // another account's answer is dropped
    EXPECT_EQ(f.state(), SessionState(SignedIn{renamed}));
    // The value ckb comes from the sign-in of account 7.
    EXPECT_EQ(f.prefs->getString("language"), "ckb");  // updateUser adopts nothing
}

// Covers the two ways to reload the user: refreshUser(), which reports its failure to the caller,
// and the registry's target, which has no caller to report to.
TEST(SessionUser, RefreshUserAndTheRefreshersTarget) {
    SessionFixture f;
    f.start();
    // The target is looked up by name in the registry that the app itself composes, so a missing
    // or renamed registration fails here.
    const auto registry = composeAppRegistry();
    const auto* target = registry->refreshTargets().find("sessionRefreshUser");
    // Both the entry and its function are checked, because run is called right away.
    ASSERT_TRUE(target && target->run);
    target->run(*f.c);  // signed out: nothing is asked
    EXPECT_TRUE(f.parts.auth->calls.isEmpty());

    f.signIn(account(7));
    User newer = account(7);
    newer.salaryDay = 25;
    // Only the scripted answer changes here. The session still holds the older user until
    // refreshUser() fetches this one.
    f.parts.auth->me_ = newer;
    runTask(f.session()->refreshUser());
    EXPECT_EQ(f.session()->user(), newer);

    f.parts.auth->meFailure = ApiException::networkError();
    EXPECT_EQ(errorOf(f.session()->refreshUser()).code(), ApiException::kNetworkError);
    // A failed refresh keeps the last good user and does not end the session.
    EXPECT_EQ(f.session()->user(), newer);
    target->run(*f.c);  // the refresher's refresh ignores the failure
    drainEvents();
    // One call each from the successful refresh, the failed one and the target. Signing in asks
    // for no "me", as its answer already carries the user.
    EXPECT_EQ(f.parts.auth->calls, QStringList({"me", "me", "me"}));
    EXPECT_EQ(f.session()->user(), newer);
}

// The epoch must be raised before the new state is published. Otherwise a provider rebuilt by the
// account change would read the old epoch, and the first stamp would be 0 instead of 1.
TEST(SessionSetter, WatchersOfTheNewAccountSeeTheNewEpoch) {
    SessionFixture f;
    // A provider rebuilt from the account change stamps the epoch it was built under.
    static const fw::Provider<int> stampProvider("stampProvider", [](fw::Ref& ref) {
        // Watches the account but only reads the epoch, so the rebuild is triggered by the account
        // change and not by the epoch.
        AccountScope::watchAccount(ref);
        return ref.read(sessionEpochProvider)->value();
    });
    f.start();
    std::vector<std::pair<int, int>> heard;  // (epoch when the session's watchers heard, the stamp)
    // An empty listener that keeps the stamp in use during the test. The values are read in the
    // session's listener below.
    auto stampSub = f.c->listen(stampProvider, [](const auto&, const int&) {});
    auto s = f.c->listen(sessionProvider, [&](const auto&, const SessionState&) {
        heard.emplace_back(f.epoch(), f.c->read(stampProvider));
    });
    // Signing in gives the pair (1, 1) and signing out (2, 2). Exactly two pairs also means that
    // each step notified the session's watchers once.
    f.signIn(account(7));
    runTask(f.session()->signOut());
    const std::vector<std::pair<int, int>> expected{{1, 1}, {2, 2}};
    EXPECT_EQ(heard, expected);
}

namespace {
// The unnamed namespace makes this type local to this source file, so another class of the same
// name elsewhere does not clash with it.
class WifiMonitor : public ConnectivityMonitor {
public:
    QCoro::Task<QList<ConnectionKind>> check() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};
}  // namespace

// Over the real REST client: only a refusal of the current account's token ends the session.
TEST(SessionExpiry, OnlyA401ToTheCurrentTokenEndsTheSession) {
    testing_support::TestSession parts;
    // Kept in a variable as well as given to the container, because the test scripts answers and
    // reads the sent requests through it.
    auto fake = std::make_shared<fake_api::FakeTransport>();
    fw::ProviderContainer c({
        tokenStoreProvider.overrideWithValue(std::shared_ptr<TokenStore>(parts.tokens)),
        accountCleanerProvider.overrideWithValue(std::shared_ptr<AccountCleaner>(parts.cleaner)),
        appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(std::make_shared<MemoryAppPrefs>())),
        transportProvider.overrideWithValue(std::shared_ptr<Transport>(fake)),
        apiBaseUrlProvider.overrideWithValue(QStringLiteral("https://api.kivora.test/api/v1")),
        connectivityMonitorProvider.overrideWithValue(
            std::shared_ptr<ConnectivityMonitor>(std::make_shared<WifiMonitor>())),
    });
    // Returns the session after its start has settled. The keyring is empty, so it is signed out.
    auto session = testing_support::TestSession::settled(c);
    ASSERT_EQ(c.read(sessionProvider), kSignedOut);
    auto api = c.read(apiClientProvider);
    const QByteArray refused = R"({"success":false,"message":"Unauthenticated."})";

    runTask(session->signIn(answerFor(account(7), "tok-first")));
    // ignoreCancel lets the answer arrive even though the account change cancels the request. This
    // is the situation under test: a 401 for a token that is no longer current.
    auto late = fake->hold("GET", "/debts", 401, refused, /*ignoreCancel=*/true);
    auto previous = api->get<NoData>("/debts", Decode::none());
    // Gets the request on its way with the first token before the next sign-in replaces that
    // token.
    drainEvents();
    // Replaces account 7 by account 8 directly, without a sign-out between them.
    runTask(session->signIn(answerFor(account(8), "tok-second")));
    late->release();  // the first account's request is answered 401 after the change
    // The old account's caller is told that its request was cancelled and does not see the 401, so
    // the refusal cannot be mistaken for one of account 8's token.
    EXPECT_EQ(errorOf(std::move(previous)).code(), ApiException::kCancelled);
    drainEvents();
    // Account 8 must still be signed in after the events are drained, which shows that the late
    // 401 raised no expiry.
    EXPECT_EQ(c.read(sessionProvider), SessionState(SignedIn{account(8)}));

    // The current token refused: the session expires and the device is cleaned.
    fake->answer("GET", "/debts", 401, refused);
    EXPECT_EQ(errorOf(api->get<NoData>("/debts", Decode::none())).statusCode(), 401);
    drainEvents();
    EXPECT_EQ(c.read(sessionProvider), kSessionExpired);
    // This is the only run so far, and it names account 8. The switch from 7 to 8 therefore did
    // not clean the device.
    EXPECT_EQ(parts.cleaner->runs, (std::vector<testing_support::RecordingCleaner::Run>{{SessionEnd::expired, 8}}));

    // A refused password sign-in carries no token: nothing changes.
    fake->answer("POST", "/auth/login", 401, refused);
    // The same 401 status and body as before. The difference is that this request is sent without
    // a token, so there is nothing to expire.
    EXPECT_EQ(errorOf(c.read(authRepositoryProvider)->login("shilan@example.com", "wrong")).statusCode(), 401);
    drainEvents();
    EXPECT_EQ(c.read(sessionProvider), kSessionExpired);
    // Still the one run from the expiry above.
    EXPECT_EQ(parts.cleaner->runs.size(), 1u);
    // Confirms the premise of this last step: the login request went out with no authorization
    // header.
    EXPECT_FALSE(fake->requests().last().headers.value("authorization").has_value());
}
