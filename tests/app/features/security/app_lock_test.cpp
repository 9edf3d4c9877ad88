/*
 * Drives the PIN lock through a provider container built on fake storage, session, biometrics,
 * window guard and sign-out, and checks both the published state and the JSON record left in
 * storage. A Harness wires the fakes together, while the fixture owns the manual clock that tests
 * advance across waits and timeouts, and counts the PIN checks. A test builds a Harness, calls
 * start() so that the first load can end, then runs lock operations to completion with runTask.
 * Handing the same storage to a second Harness plays an app restart. The tests at the end cover
 * the biometric and window guard wrappers and the background PIN check without a harness.
 */
#include "app/features/security/application/app_lock.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/storage_providers.h"
#include "app/features/security/application/lock_session.h"
#include "framework/platform/app_timer.h"
#include "tests/support/log_capture.h"
#include "tests/support/run_task.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testing_support::drainEvents;
using testing_support::runTask;

namespace {

// Starts signed in, so a test that says nothing about the session gets a lock that is able to
// lock. set() reaches the lock through the lockSessionProvider override in Harness, which watches
// this notifier.
class FakeSession : public fw::Notifier<LockSessionKind> {
public:
    FakeSession() : Notifier(LockSessionKind::signedIn) {}
    void set(LockSessionKind kind) { setState(kind); }
};
const fw::NotifierProvider<FakeSession> fakeSessionProvider("fakeSessionProvider",
                                                            [](fw::Ref&) { return std::make_shared<FakeSession>(); });

// A facility whose answers the test sets.
class ScriptedFacility : public fw::BiometricFacility {
public:
    bool canCheck = true;
    QList<fw::BiometricKind> kinds{fw::BiometricKind::fingerprint};
    std::optional<bool> answer = true;  // none: throws
    int prompts = 0;
    // Three false and one true, against the three true and one false the unlock test expects, so
    // that test cannot pass unless authenticate() really received the options.
    fw::BiometricOptions lastOptions{false, false, false, true};
    QCoro::Task<bool> canCheckBiometrics() override { co_return canCheck; }
    QCoro::Task<QList<fw::BiometricKind>> enrolledBiometrics() override { co_return QList<fw::BiometricKind>(kinds); }
    QCoro::Task<bool> authenticate(QString, fw::BiometricOptions options) override {
        // Counted before the answer is looked at, so a prompt that throws counts too, and an
        // unchanged count proves that no prompt was shown.
        ++prompts;
        lastOptions = options;
        if (!answer) throw fw::BiometricError("sensor unplugged");
        co_return *answer;
    }
};

// Keeps the full list of calls rather than the last value, so a test can tell "never called" (an
// empty list) from "called with false".
class CountingGuard : public WindowGuard {
public:
    QList<bool> secure, recents;
    QCoro::Task<void> setSecure(bool on) override {
        secure << on;
        co_return;
    }
    QCoro::Task<bool> setRecentsHidden(bool hidden) override {
        recents << hidden;
        co_return false;
    }
};

// The override for sign-out captures this, so a harness must stay at the address where it was
// built. Callers pass in storage or prefs when these must be filled beforehand or outlive the
// harness.
struct Harness {
    explicit Harness(std::shared_ptr<fw::MemorySecureStorage> s = std::make_shared<fw::MemorySecureStorage>(),
                     std::shared_ptr<MemoryAppPrefs> p = std::make_shared<MemoryAppPrefs>())
        : storage(std::move(s)), prefs(std::move(p)) {
        c = std::make_unique<fw::ProviderContainer>(std::vector<fw::Override>{
            secureStorageProvider.overrideWithValue(storage),
            appPrefsProvider.overrideWithValue(std::shared_ptr<AppPrefs>(prefs)),
            biometricsProvider.overrideWithValue(std::make_shared<LocalBiometrics>(facility)),
            windowGuardProvider.overrideWithValue(guard),
            lockSessionProvider.overrideWith([](fw::Ref& ref) { return ref.watch(fakeSessionProvider); }),
            lockSignOutProvider.overrideWithValue([this]() -> QCoro::Task<void> { return signOut(); }),
        });
    }
    // The attempt is counted first, and a refusal throws before the session changes, so a failed
    // sign-out leaves the user signed in. On success the lock learns of it only through the
    // session turning signedOut.
    QCoro::Task<void> signOut() {
        ++signOuts;
        if (signOutFails) throw std::runtime_error("logout refused");
        session()->set(LockSessionKind::signedOut);
        co_return;
    }

    std::shared_ptr<AppLock> lock() { return c->read(appLockProvider.notifier()); }
    // A snapshot by value: it does not follow later changes, so tests call it again after each
    // step. The first call also builds the lock if nothing has read it yet.
    AppLockState state() { return c->read(appLockProvider); }
    std::shared_ptr<FakeSession> session() { return c->read(fakeSessionProvider.notifier()); }
    // Builds the lock and lets its first load end.
    void start() {
        // Reading the notifier is what creates it and begins the load. With a storage delay set,
        // draining is not enough: the state stays not ready until the clock is advanced.
        lock();
        drainEvents();
    }
    // Looks at the raw entry instead of asking the lock, so it shows what a restart would find.
    // Gives nothing when the key is absent and throws when the text is not JSON.
    std::optional<AppLockData> stored() {
        SecureAppLockStore store(storage);
        // Tested before the lookup below, because operator[] on a missing key would insert an
        // empty entry and make later count() checks see a record.
        if (!storage->entries.count(SecureAppLockStore::kKey)) return std::nullopt;
        return AppLockData::fromJson(
            nlohmann::ordered_json::parse(storage->entries[SecureAppLockStore::kKey].toStdString()));
    }

    std::shared_ptr<fw::MemorySecureStorage> storage;
    std::shared_ptr<MemoryAppPrefs> prefs;
    std::shared_ptr<ScriptedFacility> facility = std::make_shared<ScriptedFacility>();
    std::shared_ptr<CountingGuard> guard = std::make_shared<CountingGuard>();
    int signOuts = 0;
    bool signOutFails = false;
    // Declared last so that it is destroyed first, while the fakes and the counters that the
    // sign-out lambda reaches through this still exist.
    std::unique_ptr<fw::ProviderContainer> c;
};

// Swaps two static settings of the lock for each test. Both outlive the test, so TearDown must put
// them back, above all checkPin, whose lambda points into this fixture.
class AppLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        PinRecord::iterationsForNew = PinRecord::kMinIterations;
        checks = 0;
        // Counts and then runs the real check, so the results are genuine while the counter tells
        // whether a PIN was tried at all.
        AppLock::checkPin = [this](PinRecord record, QString pin) {
            ++checks;
            return AppLock::checkPinInBackground(std::move(record), std::move(pin));
        };
    }
    void TearDown() override {
        PinRecord::iterationsForNew = 30000;
        AppLock::checkPin = &AppLock::checkPinInBackground;
    }
    int checks = 0;
    // Not handed to any harness: its existence is enough for advance() to move the time the lock
    // sees. As a fixture member it is there before a test's Harness and outlives it.
    fw::ManualClock clock;
};

}  // namespace

TEST_F(AppLockTest, WrongPinsClimbTheWaitLadderAndAWaitNeitherTriesNorCounts) {
    Harness h;
    h.start();
    runTask(h.lock()->enable("1234"));
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(runTask(h.lock()->unlock("0000")), PinCheck::wrong);
        EXPECT_EQ(h.state().failures, n);  // tries left: 5 - n
        EXPECT_FALSE(h.state().waitUntil);
    }
    struct Step {
        std::chrono::seconds wait;
    };
    // The fifth failure in a row starts the first wait. Failures 5 to 9 give 30, 60, 300, 900 and
    // 900 seconds, so the last round shows that the ladder stays on its top step.
    for (auto wait : {30s, 60s, 300s, 900s, 900s}) {
        const int before = h.state().failures;
        EXPECT_EQ(runTask(h.lock()->unlock("0000")), PinCheck::wait);
        EXPECT_EQ(h.state().failures, before + 1);
        // The end of the wait is kept as an absolute instant, in the state and in the record
        // alike, which is what lets it survive a restart.
        EXPECT_EQ(h.state().waitUntil, clock.now() + wait);
        EXPECT_EQ(h.stored()->waitUntil, clock.now() + wait);
        EXPECT_EQ(h.stored()->failures, before + 1);

        // During the wait even the right PIN is not tried and not counted.
        const int checked = checks;
        // One second short of the end, for example 29 s into the 30 s wait. The unchanged check
        // counter shows that the PIN was not even compared.
        clock.advance(wait - 1s);
        EXPECT_EQ(runTask(h.lock()->unlock("1234")), PinCheck::wait);
        EXPECT_EQ(checks, checked);
        EXPECT_EQ(h.state().failures, before + 1);
        // Now exactly at waitUntil, where PINs are tried again: the next round's wrong PIN counts,
        // and after the last round the right one is accepted.
        clock.advance(1s);
    }
    EXPECT_EQ(runTask(h.lock()->unlock("1234")), PinCheck::ok);
    EXPECT_EQ(h.state().failures, 0);
    EXPECT_FALSE(h.state().waitUntil);
    EXPECT_EQ(h.stored()->failures, 0);
    EXPECT_FALSE(h.stored()->waitUntil);
}

TEST_F(AppLockTest, ARestartKeepsTheWaitAndTheCountAndLocks) {
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    fw::Instant until;
    {
        // The scope ends the first container, so the second harness can know the PIN length, the
        // count and the wait only from storage.
        Harness h(storage);
        h.start();
        runTask(h.lock()->enable("123456"));
        // verify() feeds the same failure count as unlock(), so five wrong PINs here start the 30
        // s wait, and waitUntil has a value to read below.
        for (int n = 0; n < 5; ++n) runTask(h.lock()->verify("000000"));
        until = *h.state().waitUntil;
    }
    Harness again(storage);
    // This read already builds the lock, but its load has not run yet, so the state must say it is
    // not ready rather than pass for a lock that is off.
    EXPECT_FALSE(again.state().ready);
    again.start();
    const AppLockState s = again.state();
    EXPECT_TRUE(s.ready);
    EXPECT_TRUE(s.enabled);
    EXPECT_TRUE(s.locked);
    EXPECT_EQ(s.pinLength, 6);
    EXPECT_EQ(s.failures, 5);
    EXPECT_EQ(s.waitUntil, until);
    // The clock has not moved since the fifth failure, so even the right PIN meets the wait.
    EXPECT_EQ(runTask(again.lock()->unlock("123456")), PinCheck::wait);
}

TEST_F(AppLockTest, BiometricUnlockWorksDuringAWaitAndClearsIt) {
    Harness h;
    h.start();
    runTask(h.lock()->enable("1234", true));
    for (int n = 0; n < 5; ++n) runTask(h.lock()->verify("9999"));
    h.lock()->backgrounded();
    // Just past the default timeout of one minute, so the return locks. Locking leaves the failure
    // count and waitUntil as they were.
    clock.advance(61s);
    h.lock()->resumed();
    ASSERT_TRUE(h.state().locked);
    ASSERT_TRUE(h.state().waitUntil);

    h.facility->answer = false;  // cancelled: no unlock, no log line
    {
        // Each attempt gets its own capture, so the lines counted belong to that attempt alone.
        testing_support::LogCapture log;
        EXPECT_FALSE(runTask(h.lock()->unlockWithBiometrics("Unlock Kivora")));
        EXPECT_TRUE(log.lines().filter("Biometric").isEmpty());
    }
    h.facility->answer = std::nullopt;  // the facility fails: logged, no unlock
    {
        testing_support::LogCapture log;
        EXPECT_FALSE(runTask(h.lock()->unlockWithBiometrics("Unlock Kivora")));
        EXPECT_EQ(log.lines().filter("Biometric unlock failed: ").size(), 1);
        EXPECT_TRUE(log.lines().join("").contains("sensor unplugged"));
    }
    EXPECT_TRUE(h.state().locked);

    h.facility->answer = true;
    // A biometric success does what a right PIN does: it unlocks and clears the count and the
    // wait, in the state and in the stored record.
    EXPECT_TRUE(runTask(h.lock()->unlockWithBiometrics("Unlock Kivora")));
    EXPECT_FALSE(h.state().locked);
    EXPECT_EQ(h.state().failures, 0);
    EXPECT_FALSE(h.state().waitUntil);
    EXPECT_EQ(h.stored()->failures, 0);
    EXPECT_FALSE(h.stored()->waitUntil);
    // Biometrics only, surviving a departure, sensitive, no dialogs of the facility's own.
    EXPECT_TRUE(h.facility->lastOptions.biometricOnly);
    EXPECT_TRUE(h.facility->lastOptions.stickyAuth);
    EXPECT_TRUE(h.facility->lastOptions.sensitiveTransaction);
    EXPECT_FALSE(h.facility->lastOptions.useErrorDialogs);

    // Without the biometric choice there is no prompt at all.
    runTask(h.lock()->setBiometric(false));
    EXPECT_FALSE(h.stored()->biometric);
    // The facility would still answer true, so the refusal below can come only from the choice
    // being off.
    const int prompts = h.facility->prompts;
    EXPECT_FALSE(runTask(h.lock()->unlockWithBiometrics("Unlock Kivora")));
    EXPECT_EQ(h.facility->prompts, prompts);
}

TEST_F(AppLockTest, ASlowFirstReadFailsOpenAndTheNextReturnLocksAtOnce) {
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    {
        Harness h(storage);
        h.start();
        runTask(h.lock()->enable("1234"));
    }
    // Longer than the four seconds the lock gives its first read: at 3999 ms it is still waiting,
    // at 4000 ms it gives up, and the answer would come at 5000 ms.
    storage->delayMs = 5000;
    Harness h(storage);
    testing_support::LogCapture log;
    h.start();
    clock.advance(3999ms);
    drainEvents();
    EXPECT_FALSE(h.state().ready);
    clock.advance(1ms);
    drainEvents();
    // Giving up makes the lock ready but off, so a slow keyring does not shut the user out.
    // loadFailed() remembers that the record was never seen, and the next return relies on it.
    EXPECT_TRUE(h.state().ready);
    EXPECT_FALSE(h.state().enabled);
    EXPECT_FALSE(h.state().locked);
    EXPECT_TRUE(h.lock()->loadFailed());
    EXPECT_EQ(log.lines().filter("app_lock.read failed (timeout)").size(), 1) << log.lines().join('\n').toStdString();
    clock.advance(2s);  // the late answer is dropped
    drainEvents();
    EXPECT_FALSE(h.state().enabled);

    storage->delayMs = 0;
    h.lock()->backgrounded();  // a moment away is enough: the timeout does not apply
    h.lock()->resumed();
    // The return reads storage again, and that read has to finish before the state shows the lock.
    drainEvents();
    EXPECT_TRUE(h.state().enabled);
    EXPECT_TRUE(h.state().locked);
    EXPECT_FALSE(h.lock()->loadFailed());
}

TEST_F(AppLockTest, ReturnsLockAfterTheTimeoutOnlyWhenSignedInAndEnabled) {
    Harness h;
    h.start();
    // Off: a return never locks.
    h.lock()->backgrounded();
    clock.advance(10min);
    h.lock()->resumed();
    EXPECT_FALSE(h.state().locked);

    runTask(h.lock()->enable("1234"));
    // Two departures before one return keep the first time.
    const fw::Instant first = h.lock()->backgrounded();
    clock.advance(30s);
    EXPECT_EQ(h.lock()->backgrounded(), first);
    // 30 s and 30 s make the 60 s limit when counted from the first departure. Counted from the
    // second it would be 30 s, and the return would not lock.
    clock.advance(30s);
    h.lock()->resumed();
    EXPECT_TRUE(h.state().locked);  // 60 s since the first departure
    runTask(h.lock()->unlock("1234"));

    // Only inactive (no departure recorded): never locks.
    clock.advance(10min);
    // The earlier return used up its departure, so there is no start to measure from, however long
    // the clock has run.
    h.lock()->resumed();
    EXPECT_FALSE(h.state().locked);

    runTask(h.c->read(lockTimeoutSettingProvider.notifier())->set(LockTimeout::fiveMinutes));
    EXPECT_EQ(h.prefs->getString("lock_timeout"), "fiveMinutes");
    h.lock()->backgrounded();
    // The limit is inclusive: 299 s does not lock and 300 s does. The new timeout also applies to
    // the lock already running, with no rebuild.
    clock.advance(299s);
    h.lock()->resumed();
    EXPECT_FALSE(h.state().locked);
    h.lock()->backgrounded();
    clock.advance(300s);
    h.lock()->resumed();
    EXPECT_TRUE(h.state().locked);
    runTask(h.lock()->unlock("1234"));

    runTask(h.c->read(lockTimeoutSettingProvider.notifier())->set(LockTimeout::immediately));
    // With the timeout at "immediately" no time needs to pass, so the session kind is the only
    // thing that keeps this return from locking. Going from restoring to signedIn keeps the
    // record.
    h.session()->set(LockSessionKind::restoring);
    h.lock()->backgrounded();
    h.lock()->resumed();
    EXPECT_FALSE(h.state().locked);  // not signed in
    h.session()->set(LockSessionKind::signedIn);
    h.lock()->backgrounded();
    h.lock()->resumed();
    EXPECT_TRUE(h.state().locked);  // right after hiding
}

TEST_F(AppLockTest, TheSessionEndingForgetsTheLockLoadedOrNot) {
    // Loaded and locked.
    {
        Harness h;
        h.start();
        runTask(h.lock()->enable("1234", true));
        h.lock()->backgrounded();
        clock.advance(2min);
        h.lock()->resumed();
        ASSERT_TRUE(h.state().locked);
        h.session()->set(LockSessionKind::signedOut);
        drainEvents();
        EXPECT_FALSE(h.state().enabled);
        EXPECT_FALSE(h.state().locked);
        EXPECT_FALSE(h.stored());
        EXPECT_EQ(h.guard->recents.last(), false);
        h.session()->set(LockSessionKind::signedIn);  // the next account starts without a lock
        EXPECT_FALSE(h.state().enabled);
    }
    // The first read still running (a keyring slow to answer) when the session ends.
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    {
        Harness h(storage);
        h.start();
        runTask(h.lock()->enable("1234"));
    }
    // Below the four-second limit, so the read does succeed, but only after the session has ended.
    // Its answer must not bring the lock back.
    storage->delayMs = 2000;
    {
        Harness h(storage);
        h.session()->set(LockSessionKind::restoring);
        h.start();
        h.session()->set(LockSessionKind::signedOut);
        clock.advance(2s);
        drainEvents();
        // A second step gives work that starts after the read's answer time to end as well.
        clock.advance(2s);
        drainEvents();
        EXPECT_TRUE(h.state().ready);
        EXPECT_FALSE(h.state().enabled);
        EXPECT_FALSE(h.stored());
    }
    // A restore that ends signed out before the read answers: the record found is removed.
    storage->delayMs = 0;
    {
        Harness h(storage);
        h.start();
        runTask(h.lock()->enable("1234"));
    }
    {
        Harness h(storage);
        // Set before the lock is built, so there is no change of session for it to notice: the
        // load itself has to look at the session and drop the record.
        h.session()->set(LockSessionKind::signedOut);
        h.start();
        EXPECT_TRUE(h.state().ready);
        EXPECT_FALSE(h.state().enabled);
        EXPECT_FALSE(h.stored());
    }
}

TEST_F(AppLockTest, ForgotPinSignsOutFirstAndAFailedSignOutKeepsTheLock) {
    Harness h;
    h.start();
    runTask(h.lock()->enable("1234"));
    h.lock()->backgrounded();
    clock.advance(1min);
    h.lock()->resumed();
    ASSERT_TRUE(h.state().locked);

    h.signOutFails = true;
    // The sign-out error passes through forgotPin() to the caller. The record may go only after
    // the sign-out succeeds; otherwise a refused logout would leave the account open with no lock.
    EXPECT_THROW(runTask(h.lock()->forgotPin()), std::runtime_error);
    EXPECT_EQ(h.signOuts, 1);
    EXPECT_TRUE(h.state().enabled);
    EXPECT_TRUE(h.state().locked);
    EXPECT_TRUE(h.stored());

    h.signOutFails = false;
    runTask(h.lock()->forgotPin());
    EXPECT_EQ(h.signOuts, 2);
    EXPECT_FALSE(h.state().enabled);
    EXPECT_FALSE(h.state().locked);
    EXPECT_FALSE(h.stored());
}

TEST_F(AppLockTest, AnUnreadableRecordKeepsTheAppLockedUntilTheUserSignsInAgain) {
    for (bool failingStorage : {false, true}) {
        auto storage = std::make_shared<fw::MemorySecureStorage>();
        // Two ways to be unreadable: text cut off in the middle of the JSON, and a read that fails
        // whatever the entry holds.
        storage->entries[SecureAppLockStore::kKey] =
            failingStorage ? QStringLiteral("{}") : QStringLiteral("{\"pin\": ");
        storage->failReads = failingStorage;
        Harness h(storage);
        h.start();
        ASSERT_TRUE(h.state().ready);
        EXPECT_TRUE(h.state().enabled);
        EXPECT_TRUE(h.state().locked);
        EXPECT_TRUE(h.state().unreadable);
        h.facility->answer = true;
        // With no PIN to compare, an attempt is refused as wrong without running a check. The
        // prompt is refused too, although the facility would say yes, so forgotPin() is the way
        // out.
        EXPECT_EQ(runTask(h.lock()->unlock("0000")), PinCheck::wrong);
        EXPECT_FALSE(runTask(h.lock()->unlockWithBiometrics("reason")));
        EXPECT_TRUE(h.state().locked);
        EXPECT_EQ(checks, 0) << "there is no PIN to check against";
        EXPECT_TRUE(storage->entries.count(SecureAppLockStore::kKey));

        storage->failReads = false;
        runTask(h.lock()->forgotPin());
        EXPECT_EQ(h.signOuts, 1);
        EXPECT_FALSE(h.state().locked);
        EXPECT_FALSE(h.state().unreadable);
        EXPECT_FALSE(storage->entries.count(SecureAppLockStore::kKey));
    }

    // Nobody signed in: the record of an account that has gone is removed and nothing locks.
    auto storage = std::make_shared<fw::MemorySecureStorage>();
    // Valid JSON, but an array and not an object. With a user signed in, an unreadable record
    // locks; here the signed-out session decides.
    storage->entries[SecureAppLockStore::kKey] = QStringLiteral("[]");
    Harness h(storage);
    h.session()->set(LockSessionKind::signedOut);
    h.start();
    EXPECT_FALSE(h.state().locked);
    EXPECT_FALSE(h.state().unreadable);
    EXPECT_FALSE(storage->entries.count(SecureAppLockStore::kKey));
}

TEST_F(AppLockTest, SetupChangeAndRemoval) {
    Harness h;
    h.start();
    // With nothing set up, verify() accepts whatever PIN it is given, so a caller must look at
    // enabled to learn whether a lock exists.
    EXPECT_EQ(runTask(h.lock()->verify("0000")), PinCheck::ok);  // no record

    // Changing without a record sets the lock up, biometrics off.
    runTask(h.lock()->changePin("13579"));
    EXPECT_TRUE(h.state().enabled);
    EXPECT_FALSE(h.state().locked);
    EXPECT_FALSE(h.state().biometric);
    EXPECT_EQ(h.state().pinLength, 5);
    EXPECT_EQ(h.guard->recents.last(), true);  // after the load (false), then the setup

    runTask(h.lock()->setBiometric(true));
    // Three failures stay below the five that start a wait, so the zero further down shows that
    // changing the PIN resets the count.
    for (int n = 0; n < 3; ++n) runTask(h.lock()->verify("00000"));
    runTask(h.lock()->changePin("2468"));
    EXPECT_EQ(h.state().pinLength, 4);
    EXPECT_EQ(h.state().failures, 0);
    EXPECT_TRUE(h.state().biometric);  // the choice stays
    EXPECT_TRUE(h.stored()->biometric);
    EXPECT_EQ(runTask(h.lock()->verify("13579")), PinCheck::wrong);
    EXPECT_EQ(runTask(h.lock()->verify("2468")), PinCheck::ok);

    // A failed write fails the operation that saved, and enable keeps the earlier record.
    h.storage->failWrites = true;
    // The write has to succeed before the new record replaces the one in memory. Otherwise the PIN
    // in use would differ from the stored one until the next start.
    EXPECT_THROW(runTask(h.lock()->enable("1111")), fw::SecureStorageError);
    h.storage->failWrites = false;
    EXPECT_EQ(runTask(h.lock()->verify("2468")), PinCheck::ok);

    // A failed removal fails disable, and the lock stays on.
    h.storage->failDeletes = true;
    // Storage is cleared before the state changes: were it the other way round, the lock would
    // look off now and come back at the next start.
    EXPECT_THROW(runTask(h.lock()->disable()), fw::SecureStorageError);
    EXPECT_TRUE(h.state().enabled);
    EXPECT_TRUE(h.stored());
    h.storage->failDeletes = false;

    runTask(h.lock()->disable());
    EXPECT_FALSE(h.state().enabled);
    EXPECT_FALSE(h.state().biometric);
    EXPECT_EQ(h.state().pinLength, 4);  // stays
    EXPECT_FALSE(h.stored());
    EXPECT_EQ(h.guard->recents.last(), false);
}

TEST_F(AppLockTest, SettingsReadTheirPreferences) {
    for (const auto& [stored, expected] :
         std::vector<std::pair<QString, LockTimeout>>{{"fiveMinutes", LockTimeout::fiveMinutes},
                                                      {"FIVEMINUTES", LockTimeout::oneMinute},
                                                      {"never", LockTimeout::oneMinute}}) {
        // Names are matched exactly, case included, and an unknown one falls back to one minute.
        // The preference is written before the harness exists, so the setting's first read finds
        // it.
        auto prefs = std::make_shared<MemoryAppPrefs>();
        runTask(prefs->setString("lock_timeout", stored));
        Harness h(std::make_shared<fw::MemorySecureStorage>(), prefs);
        EXPECT_EQ(h.c->read(lockTimeoutSettingProvider), expected);
    }
    {
        Harness h;
        EXPECT_EQ(h.c->read(lockTimeoutSettingProvider), LockTimeout::oneMinute);
        EXPECT_FALSE(h.c->read(blockScreenshotsProvider));
        drainEvents();
        // Left at its default, the setting makes no call at all, not even setSecure(false). Turned
        // on, it makes exactly one, as the end of this test shows.
        EXPECT_TRUE(h.guard->secure.isEmpty());
    }
    auto prefs = std::make_shared<MemoryAppPrefs>();
    runTask(prefs->setBool("block_screenshots", true));
    Harness h(std::make_shared<fw::MemorySecureStorage>(), prefs);
    EXPECT_TRUE(h.c->read(blockScreenshotsProvider));
    drainEvents();
    EXPECT_EQ(h.guard->secure, QList<bool>{true});
}

TEST(DeviceSecurityTest, BiometricAnswersFollowTheFacility) {
    auto facility = std::make_shared<ScriptedFacility>();
    LocalBiometrics b(facility);
    using K = fw::BiometricKind;
    struct Case {
        bool canCheck;
        QList<K> kinds;
        bool available, face;
    };
    // A device that cannot check counts as unavailable even with a fingerprint enrolled.
    // usesFace() is true only when face is the sole kind: face with fingerprint gives false.
    const std::vector<Case> cases{{false, {K::fingerprint}, false, false},
                                  {true, {}, false, false},
                                  {true, {K::fingerprint}, true, false},
                                  {true, {K::face}, true, true},
                                  {true, {K::face, K::fingerprint}, true, false}};
    for (const auto& c : cases) {
        facility->canCheck = c.canCheck;
        facility->kinds = c.kinds;
        EXPECT_EQ(runTask(b.available()), c.available);
        EXPECT_EQ(runTask(b.usesFace()), c.face);
    }

    // This build's facility cannot check; a prompt fails with its log line.
    LocalBiometrics none(fw::systemBiometricFacility());
    EXPECT_FALSE(runTask(none.available()));
    EXPECT_FALSE(runTask(none.usesFace()));
    testing_support::LogCapture log;
    // The failure comes back as false plus one log line, not as an exception, so callers need no
    // handler of their own.
    EXPECT_FALSE(runTask(none.authenticate("Unlock Kivora")));
    EXPECT_EQ(log.lines().filter("Biometric unlock failed: ").size(), 1);

    ChannelWindowGuard guard;
    EXPECT_FALSE(runTask(guard.setRecentsHidden(true)));
    runTask(guard.setSecure(true));

    fw::ProviderContainer c;
    // No overrides here: the default wiring must also come to "not available" by itself.
    EXPECT_FALSE(runTask(c.future(biometricsAvailableProvider)));
}

TEST(AppLockCheckTest, TheEventLoopTurnsWhileAFullVerificationRuns) {
    // Set here because this test does not use the fixture, and the check should cost what it costs
    // with the usual 30000 iterations.
    PinRecord::iterationsForNew = 30000;
    const PinRecord record = PinRecord::create("482916");
    bool verified = false;
    bool timerFiredFirst = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { timerFiredFirst = !verified; });
    // A zero timer fires as soon as the event loop turns. If the check held this thread, the loop
    // could not turn before the result was in, and timerFiredFirst would stay false.
    timer.start(0);
    verified = runTask(AppLock::checkPinInBackground(record, "482916"));
    EXPECT_TRUE(verified);
    EXPECT_TRUE(timerFiredFirst);
    // One digit off, to show that the background check really compares the PIN and does not merely
    // finish.
    EXPECT_FALSE(runTask(AppLock::checkPinInBackground(record, "482917")));
}
