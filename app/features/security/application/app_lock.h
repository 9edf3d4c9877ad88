#pragma once
// The one owner of the app lock's state: loads the record, checks PINs with growing waits after wrong ones,
// unlocks by PIN or biometrics, sets up, changes and removes the PIN, forgets the lock when the session ends, and
// locks again on a return after the timeout. All times come from the app clock.
#include "app/core/storage/app_prefs.h"
#include "app/features/security/application/lock_session.h"
#include "app/features/security/data/app_lock_store.h"
#include "app/features/security/data/device_security.h"
#include "app/features/security/domain/lock_policy.h"
#include "app/features/security/domain/pin_hash.h"
#include "framework/platform/instant.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct AppLockState {
    bool ready = false;    // the first load ended (with or without success)
    bool enabled = false;  // a lock record exists
    bool locked = false;   // the lock screen must cover the app
    bool biometric = false;
    // The record is there but cannot be read: locked, and only signing in again (the forgotten-PIN path) opens it.
    bool unreadable = false;
    int pinLength = 4;
    int failures = 0;
    std::optional<fw::Instant> waitUntil;  // no PIN is tried before it

    AppLockState withoutWait() const {
        AppLockState copy = *this;
        copy.waitUntil.reset();
        return copy;
    }
    bool operator==(const AppLockState&) const = default;
};

class AppLock : public fw::Notifier<AppLockState>, public std::enable_shared_from_this<AppLock> {
public:
    // Checks a PIN against a record off the UI thread; replaceable in tests.
    using CheckPin = std::function<QCoro::Task<bool>(PinRecord, QString)>;
    static CheckPin checkPin;
    static QCoro::Task<bool> checkPinInBackground(PinRecord record, QString pin);
    // The first read's limit.
    static inline std::chrono::milliseconds readLimit{4000};

    AppLock(std::shared_ptr<AppLockStore> store, std::shared_ptr<Biometrics> biometrics,
            std::shared_ptr<WindowGuard> guard);

    QCoro::Task<PinCheck> verify(QString pin);
    QCoro::Task<PinCheck> unlock(QString pin);
    QCoro::Task<bool> unlockWithBiometrics(QString reason);
    QCoro::Task<void> enable(QString pin, bool biometric = false);
    QCoro::Task<void> changePin(QString pin);
    // A storage failure reaches the caller and leaves the lock as it was.
    QCoro::Task<void> disable();
    // Signs out first; a failed sign-out leaves the lock as it was and reaches the caller.
    QCoro::Task<void> forgotPin();
    QCoro::Task<void> setBiometric(bool on);
    // Records the first departure's time until the next return; answers the recorded time.
    fw::Instant backgrounded();
    void resumed();

    // The provider's build: listens to the session's changes and starts the load.
    void start(fw::Ref& ref);
    bool loadFailed() const { return loadFailed_; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save(AppLockData next);
    void applyRecents();
    // The state of a lock without a record.
    void turnedOff();
    void forget();
    bool live() const;
    LockSessionKind sessionKind() const;

    std::shared_ptr<AppLockStore> store_;
    std::shared_ptr<Biometrics> biometrics_;
    std::shared_ptr<WindowGuard> guard_;
    std::optional<AppLockData> record_;
    std::optional<fw::Instant> backgroundTime_;
    bool loadFailed_ = false;
};

extern const fw::NotifierProvider<AppLock> appLockProvider;

// The lock timeout, stored under "lock_timeout" by name.
class LockTimeoutSetting : public fw::Notifier<LockTimeout> {
public:
    LockTimeoutSetting(std::shared_ptr<AppPrefs> prefs);
    // Changes the state at once, then stores the name.
    QCoro::Task<void> set(LockTimeout value);

private:
    std::shared_ptr<AppPrefs> prefs_;
};

extern const fw::NotifierProvider<LockTimeoutSetting> lockTimeoutSettingProvider;

// "block_screenshots" (absent: false); true asks the window guard to block captures.
class BlockScreenshots : public fw::Notifier<bool> {
public:
    using Notifier::Notifier;
};

extern const fw::NotifierProvider<BlockScreenshots> blockScreenshotsProvider;
