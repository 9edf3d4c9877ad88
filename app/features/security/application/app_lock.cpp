/*
 * Keeps the app's PIN lock: the stored record, the state the UI sees and the rules that lock and
 * unlock it. The provider creates the lock and calls start, which loads the record later and drops
 * it when the session ends. PIN entries go through verify, which counts failures and sets waits;
 * resumed locks again by the timeout setting. Most operations write to the store and then, if the
 * lock is still live, publish the new state. Settings for the timeout and for blocking screenshots
 * follow at the end.
 */
#include "app/features/security/application/app_lock.h"

#include "app/core/startup/bounded.h"
#include "app/core/storage/storage_providers.h"
#include "framework/async/detach.h"
#include "framework/async/settle.h"
#include "framework/async/timeout.h"
#include "framework/platform/app_clock.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

using json = nlohmann::ordered_json;

QCoro::Task<bool> AppLock::checkPinInBackground(PinRecord record, QString pin) {
    // The worker gets its own copy of the record as its JSON map and shares nothing with the UI thread.
    json map = record.toJson();
    // Runs on a pool thread so the UI stays responsive during the check; awaiting the future
    // brings back only the bool.
    auto future = QtConcurrent::run(
        [map = std::move(map), pin = std::move(pin)] { return PinRecord::fromJson(map).matches(pin); });
    co_return co_await future;
}

// verify calls the check through this pointer, so another one can be put in its place.
AppLock::CheckPin AppLock::checkPin = &AppLock::checkPinInBackground;

AppLock::AppLock(std::shared_ptr<AppLockStore> store, std::shared_ptr<Biometrics> biometrics,
                 std::shared_ptr<WindowGuard> guard)
    : store_(std::move(store)), biometrics_(std::move(biometrics)), guard_(std::move(guard)) {}

// Needs a lock already owned by a shared_ptr, since weak_from_this gives nothing inside the
// constructor. The callbacks hold it weakly and so do not keep it alive.
void AppLock::start(fw::Ref& ref) {
    std::weak_ptr<AppLock> weak = weak_from_this();
    ref.listen(lockSessionProvider, [weak](const std::optional<LockSessionKind>&, const LockSessionKind& next) {
        if (next != LockSessionKind::signedOut) return;
        if (auto self = weak.lock()) self->forget();
    });
    // Not awaited; started once the build has handed this notifier its Ref.
    ref.defer([weak] {
        if (auto self = weak.lock()) fw::detach(self->load(), "[kivora.app_lock] load");
    });
}

// Asked after each await that is followed by a use of the state: the provider may have been
// rebuilt or dropped in the meantime, and this object must then publish nothing.
bool AppLock::live() const { return ref().isCurrent(); }

LockSessionKind AppLock::sessionKind() const { return ref().read(lockSessionProvider); }

QCoro::Task<void> AppLock::load() {
    auto self = shared_from_this();
    auto store = store_;
    std::optional<AppLockData> record;
    bool unreadable = false;
    try {
        record = co_await fw::withTimeout<std::optional<AppLockData>>(store->read(), readLimit, store);
    } catch (const UnreadableLockRecord&) { unreadable = true; } catch (...) {
        // Any failure but an unreadable record ends here. The state becomes ready so nobody waits
        // for it forever, and loadFailed_ makes the next resumed() load again.
        const auto failure = std::current_exception();
        if (!live()) co_return;
        reportStepFailure(QStringLiteral("app_lock.read"), failure);
        loadFailed_ = true;
        auto s = state();
        s.ready = true;
        setState(s);
        co_return;
    }
    if (!live()) co_return;
    loadFailed_ = false;
    if ((record || unreadable) && sessionKind() == LockSessionKind::signedOut) {
        // A record found while nobody is signed in belongs to an account that has gone: never hand it on.
        record.reset();
        unreadable = false;
        // The record was already dropped above, so the lock comes out as off even if the removal
        // fails.
        co_await fw::settle(store->clear(), "[kivora.app_lock] record of a signed-out account not removed");
        if (!live()) co_return;
    }
    record_ = record;
    AppLockState s;
    s.ready = true;
    if (unreadable) {
        // Fails closed: no PIN can be checked, so none opens the app.
        s.enabled = true;
        s.locked = true;
        s.unreadable = true;
    } else if (record_) {
        s.enabled = true;
        // A record found while signed out was dropped above, so one that gets here starts the app
        // locked.
        s.locked = sessionKind() != LockSessionKind::signedOut;
        s.biometric = record_->biometric;
        s.pinLength = record_->pinLength;
        // Failures and the wait come from the record, so restarting the app does not reset them.
        s.failures = record_->failures;
        s.waitUntil = record_->waitUntil;
    }
    setState(s);
    applyRecents();
}

QCoro::Task<void> AppLock::save(AppLockData next) {
    auto store = store_;
    // Replaced before the write is awaited, so a call that comes in meanwhile builds on the new
    // record, not the old one.
    record_ = next;
    co_await store->write(std::move(next));
}

// Reads the published state, so it has to run after setState.
void AppLock::applyRecents() { fw::detach(guard_->setRecentsHidden(state().enabled), "[kivora.app_lock] recents"); }

QCoro::Task<PinCheck> AppLock::verify(QString pin) {
    auto self = shared_from_this();
    // Must come before the next test: an unreadable record leaves record_ empty, which that test
    // takes for no lock and answers with ok.
    if (state().unreadable) co_return PinCheck::wrong;
    if (!record_) co_return PinCheck::ok;
    // While a wait runs the PIN is not even checked, so the entry adds no failure.
    if (state().waitUntil && *state().waitUntil > AppClock::now()) co_return PinCheck::wait;
    const bool matched = co_await checkPin(record_->pin, pin);
    if (!live()) co_return matched ? PinCheck::ok : PinCheck::wrong;
    // Removed while the check ran: nothing is left to count against.
    if (!record_) co_return matched ? PinCheck::ok : PinCheck::wrong;
    if (matched) {
        AppLockData next = record_->withoutWait();
        next.failures = 0;
        co_await save(next);
        if (!live()) co_return PinCheck::ok;
        auto s = state().withoutWait();
        s.failures = 0;
        setState(s);
        co_return PinCheck::ok;
    }
    // With 2 failures on record this one makes 3, and waitAfter(3) decides whether a wait begins
    // now.
    const int n = record_->failures + 1;
    const auto wait = waitAfter(n);
    AppLockData next = *record_;
    next.failures = n;
    std::optional<fw::Instant> end;
    if (wait) {
        end = AppClock::now() + *wait;
        next.waitUntil = end;
    }
    co_await save(next);
    if (!live()) co_return wait ? PinCheck::wait : PinCheck::wrong;
    auto s = state();
    s.failures = n;
    // Empty when no wait follows, which also clears a past one from the state.
    s.waitUntil = end;
    setState(s);
    co_return wait ? PinCheck::wait : PinCheck::wrong;
}

QCoro::Task<PinCheck> AppLock::unlock(QString pin) {
    auto self = shared_from_this();
    const PinCheck check = co_await verify(pin);
    if (check == PinCheck::ok && live()) {
        auto s = state();
        s.locked = false;
        setState(s);
    }
    co_return check;
}

QCoro::Task<bool> AppLock::unlockWithBiometrics(QString reason) {
    auto self = shared_from_this();
    if (!state().biometric || !state().enabled || state().unreadable) co_return false;
    auto biometrics = biometrics_;
    const bool passed = co_await biometrics->authenticate(reason);
    if (!passed || !live()) co_return passed;
    // A pass resets the failures and the wait, just as the right PIN does in verify.
    if (record_) {
        AppLockData next = record_->withoutWait();
        next.failures = 0;
        co_await save(next);
        if (!live()) co_return passed;
    }
    auto s = state().withoutWait();
    s.locked = false;
    s.failures = 0;
    setState(s);
    co_return passed;
}

QCoro::Task<void> AppLock::enable(QString pin, bool biometric) {
    auto self = shared_from_this();
    auto store = store_;
    AppLockData data{PinRecord::create(pin), int(pin.size()), biometric, 0, std::nullopt};
    // Stored first and taken over afterwards: if the write throws, the lock stays as it was.
    co_await store->write(data);
    if (!live()) co_return;
    record_ = data;
    auto s = state().withoutWait();
    s.enabled = true;
    s.locked = false;
    s.unreadable = false;
    s.biometric = biometric;
    s.pinLength = data.pinLength;
    s.failures = 0;
    setState(s);
    applyRecents();
}

QCoro::Task<void> AppLock::changePin(QString pin) {
    auto self = shared_from_this();
    if (!record_) {
        // Without a record there is nothing to change, so the PIN is set up as new, with
        // biometrics off.
        co_await enable(pin, false);
        co_return;
    }
    // Starting from the old record keeps the biometric choice while the PIN, its length and the
    // count are replaced.
    AppLockData next = record_->withoutWait();
    next.pin = PinRecord::create(pin);
    next.pinLength = int(pin.size());
    next.failures = 0;
    co_await save(next);
    if (!live()) co_return;
    auto s = state().withoutWait();
    s.pinLength = next.pinLength;
    s.failures = 0;
    setState(s);
}

QCoro::Task<void> AppLock::disable() {
    auto self = shared_from_this();
    auto store = store_;
    co_await store->clear();
    if (!live()) co_return;
    turnedOff();
}

// Shared end of disable and forget; the state changes before applyRecents so that it sees enabled
// as false.
void AppLock::turnedOff() {
    record_.reset();
    auto s = state().withoutWait();
    s.enabled = false;
    s.locked = false;
    s.unreadable = false;
    s.biometric = false;
    s.failures = 0;
    setState(s);
    applyRecents();
}

QCoro::Task<void> AppLock::forgotPin() {
    auto self = shared_from_this();
    const LockSignOut signOut = ref().read(lockSignOutProvider);
    // Signing out comes first: if it throws, the lock and its record stay.
    co_await signOut();
    if (!live()) co_return;
    co_await disable();
}

QCoro::Task<void> AppLock::setBiometric(bool on) {
    auto self = shared_from_this();
    if (!record_) co_return;
    AppLockData next = *record_;
    next.biometric = on;
    co_await save(next);
    if (!live()) co_return;
    auto s = state();
    s.biometric = on;
    setState(s);
}

void AppLock::forget() {
    // Every end of a session removes the record, loaded or not (a slow first read may still find one).
    // Off for the next account either way: a record left behind is removed by the next load, as nobody is signed in.
    auto drop = [](std::shared_ptr<AppLock> self, std::shared_ptr<AppLockStore> store) -> QCoro::Task<void> {
        // self and store are parameters because the coroutine keeps copies of those, while
        // captures would die with the lambda when forget returns.
        co_await fw::settle(store->clear(), "[kivora.app_lock] lock record not removed");
        if (self->live()) self->turnedOff();
    };
    fw::detach(drop(shared_from_this(), store_), "[kivora.app_lock] forget");
}

fw::Instant AppLock::backgrounded() {
    // Keeps the first time until resumed() takes it: calls at 10:00 and 10:02 both give 10:00, so
    // the timeout counts from the start.
    if (!backgroundTime_) backgroundTime_ = AppClock::now();
    return *backgroundTime_;
}

void AppLock::resumed() {
    // Taken and cleared before any early return, so an old time cannot count towards a later
    // resume.
    const auto background = std::exchange(backgroundTime_, std::nullopt);
    if (loadFailed_) {
        fw::detach(load(), "[kivora.app_lock] load");
        return;
    }
    if (!state().enabled || state().locked) return;
    if (sessionKind() != LockSessionKind::signedIn) return;
    const LockTimeout timeout = ref().read(lockTimeoutSettingProvider);
    if (locksOnResume(AppClock::now(), background, timeout)) {
        auto s = state();
        s.locked = true;
        setState(s);
    }
}

const fw::NotifierProvider<AppLock> appLockProvider("appLockProvider", [](fw::Ref& ref) {
    // Read, not watched: a change in these providers does not rebuild the lock and lose its state.
    auto lock = std::make_shared<AppLock>(ref.read(appLockStoreProvider), ref.read(biometricsProvider),
                                          ref.read(windowGuardProvider));
    lock->start(ref);
    return lock;
});

LockTimeoutSetting::LockTimeoutSetting(std::shared_ptr<AppPrefs> prefs)
    : Notifier(LockTimeout::fromCode(prefs->getString(QStringLiteral("lock_timeout")))), prefs_(std::move(prefs)) {}

QCoro::Task<void> LockTimeoutSetting::set(LockTimeout value) {
    auto prefs = prefs_;
    // Published before it is saved, so a resume during the write already uses the new timeout.
    setState(value);
    co_await prefs->setString(QStringLiteral("lock_timeout"), value.name());
}

const fw::NotifierProvider<LockTimeoutSetting> lockTimeoutSettingProvider(
    "lockTimeoutSettingProvider",
    [](fw::Ref& ref) { return std::make_shared<LockTimeoutSetting>(ref.watch(appPrefsProvider)); });

const fw::NotifierProvider<BlockScreenshots> blockScreenshotsProvider("blockScreenshotsProvider", [](fw::Ref& ref) {
    // A setting that was never stored counts as off.
    const bool on = ref.watch(appPrefsProvider)->getBool(QStringLiteral("block_screenshots")).value_or(false);
    if (on) fw::detach(ref.read(windowGuardProvider)->setSecure(true), "[kivora.app_lock] block screenshots");
    return std::make_shared<BlockScreenshots>(on);
});
