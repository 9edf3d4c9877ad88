#pragma once
// The boot: named, time-bounded steps that prepare the preference store, the token store, the local database and
// the background-work hook. No step can stop the start.
#include "app/core/startup/app_boot.h"

#include "framework/platform/secure_storage.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// The application's version as read at start; absent until the boot has read it, and when that failed.
extern std::optional<QString> startupVersion;
// Set only when the push back end has started; never on this build.
extern bool pushReady;

// Thrown where the platform has no configuration (push and crash reporting on Windows).
class UnsupportedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The limit of each named step (tests shorten them).
struct BootLimits {
    std::chrono::milliseconds edgeToEdge{3000}, orientation{3000}, firebase{6000}, crashlytics{3000}, packageInfo{3000},
        prefs{4000}, keychainFreshInstall{4000}, prefsInstalled{4000}, snapshotsPrune{20000};
};

// What the boot opens; the system's by default, replaceable in tests.
struct BootDeps {
    std::function<QCoro::Task<std::shared_ptr<AppPrefs>>()> openPrefs;
    std::shared_ptr<fw::SecureStorage> secureStorage;
    std::function<std::shared_ptr<LocalDb>()> openDb;
    std::function<QCoro::Task<QString>()> readVersion;
    std::function<QCoro::Task<bool>()> startPushBackend;  // throws UnsupportedError on this build
    // The background-work hook of the feature that has one (the composition root supplies it); none without.
    std::function<std::shared_ptr<OutboxBackground>()> openBackground;
    BootLimits limits;
    static BootDeps system();
};

QCoro::Task<AppBoot> bootApp(BootDeps deps);
// In-memory preferences, a new token store, a new database object, and the background hook.
AppBoot fallbackBoot(const BootDeps& deps);

// Adds the font licences (Vazirmatn, then Rabar) to the licence registry, each read only when asked for.
void registerFontLicenses();

struct LicenseEntry {
    QString package;
    QString text;
};
// The registry the licences page reads: entries from every registered source, unreadable ones skipped.
QList<LicenseEntry> collectLicenses();
