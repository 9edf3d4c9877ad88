#include "app/core/startup/boot.h"

#include "app/build_constants.h"
#include "app/core/crash/crash_reporting.h"
#include "app/core/offline/local_db.h"
#include "app/core/offline/snapshot_store.h"
#include "app/core/startup/bounded.h"
#include "app/core/storage/app_prefs.h"
#include "app/core/storage/token_store.h"
#include "framework/async/detach.h"

#include <QDebug>
#include <QFile>
#include <QList>

std::optional<QString> startupVersion;
bool pushReady = false;

namespace {

using LicenseSource = std::function<QList<LicenseEntry>()>;
QList<LicenseSource>& licenseSources() {
    static QList<LicenseSource> sources;
    return sources;
}

std::optional<QString> readAsset(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QCoro::Task<void> nothing() { co_return; }

struct Storage {
    std::shared_ptr<AppPrefs> prefs;
    std::shared_ptr<SecureTokenStore> tokens;
};

QCoro::Task<Storage> startStorage(const BootDeps& deps) {
    auto tokens = std::make_shared<SecureTokenStore>(deps.secureStorage);
    auto openPrefs = deps.openPrefs;
    auto prefs = co_await bounded<std::shared_ptr<AppPrefs>>(
        QStringLiteral("startup.prefs"), [openPrefs] { return openPrefs(); }, nullptr, deps.limits.prefs);
    if (!prefs) co_return Storage{std::make_shared<MemoryAppPrefs>(), tokens};

    tokens->attachPrefs(prefs);
    if (!prefs->getBool(QStringLiteral("installed")).value_or(false)) {
        // A token left by an earlier installation must not be used. clear() swallows storage errors, so only a
        // clearing slower than its limit gives false, and then the check runs again at the next start.
        bool cleared = co_await bounded<bool>(
            QStringLiteral("startup.keychain_fresh_install"),
            [tokens]() -> QCoro::Task<bool> {
                co_await tokens->clear();
                co_return true;
            },
            false, deps.limits.keychainFreshInstall);
        if (!cleared) co_return Storage{prefs, tokens};
        co_await boundedStep(
            QStringLiteral("startup.prefs_installed"),
            [prefs] { return prefs->setBool(QStringLiteral("installed"), true); }, deps.limits.prefsInstalled);
    }
    // The session's restore reads the token first: its keyring round trip overlaps the rest of the start (the
    // window, the database, the root app) instead of following it. Not while a slow clear may still run.
    tokens->prefetch();
    co_return Storage{prefs, tokens};
}

QCoro::Task<void> startFirebase(BootDeps deps) {
    auto start = deps.startPushBackend;
    bool started = co_await bounded<bool>(
        QStringLiteral("startup.firebase"), [start] { return start(); }, false, deps.limits.firebase);
    if (!started) co_return;
    // A started back end would register its background handler here; this build has none to register.
    pushReady = true;
    co_await boundedStep(
        QStringLiteral("startup.crashlytics"), [] { return CrashReporting::init(); }, deps.limits.crashlytics);
}

template <typename T>
QCoro::Task<T> awaitTask(std::shared_ptr<QCoro::Task<T>> task) {
    co_return co_await std::move(*task);
}

}  // namespace

BootDeps BootDeps::system() {
    BootDeps deps;
    deps.openPrefs = []() -> QCoro::Task<std::shared_ptr<AppPrefs>> { co_return co_await SharedAppPrefs::create(); };
    deps.secureStorage = std::make_shared<fw::KeychainStorage>();
    deps.openDb = [] { return LocalDb::open(); };
    deps.readVersion = []() -> QCoro::Task<QString> { co_return QString::fromUtf8(build_constants::appVersion); };
    deps.startPushBackend = []() -> QCoro::Task<bool> {
        // Expected on this build every time: one plain line, not a step failure.
        qInfo().noquote()
            << "startup.firebase: push and crash reporting are not configured for this platform; both stay off";
        co_return false;
    };
    return deps;
}

void registerFontLicenses() {
    licenseSources().append([] {
        QList<LicenseEntry> entries;
        for (auto [font, asset] : {std::pair{"Vazirmatn", ":/assets/fonts/vazirmatn/OFL.txt"},
                                   std::pair{"Rabar", ":/assets/fonts/rabar/LICENSE.txt"},
                                   std::pair{"Material Design Icons", ":/assets/fonts/icons/LICENSE.txt"}}) {
            if (auto text = readAsset(QString::fromUtf8(asset))) entries.append({QString::fromUtf8(font), *text});
        }
        return entries;
    });
}

QList<LicenseEntry> collectLicenses() {
    QList<LicenseEntry> all;
    for (auto& source : licenseSources()) all += source();
    return all;
}

AppBoot fallbackBoot(const BootDeps& deps) {
    auto db = deps.openDb ? deps.openDb() : LocalDb::open();
    return AppBoot{std::make_shared<MemoryAppPrefs>(), std::make_shared<SecureTokenStore>(deps.secureStorage), db,
                   deps.openBackground ? deps.openBackground() : nullptr, deps.secureStorage};
}

QCoro::Task<AppBoot> bootApp(BootDeps deps) {
    registerFontLicenses();

    // System bars and orientation mean nothing in a desktop window; the steps keep their names and limits.
    fw::detach(boundedStep(
                   QStringLiteral("startup.edge_to_edge"), [] { return nothing(); }, deps.limits.edgeToEdge),
               "[kivora.boot] edge to edge");
    fw::detach(boundedStep(
                   QStringLiteral("startup.orientation"), [] { return nothing(); }, deps.limits.orientation),
               "[kivora.boot] orientation");

    auto firebase = std::make_shared<QCoro::Task<void>>(startFirebase(deps));
    auto readVersion = deps.readVersion;
    auto version = std::make_shared<QCoro::Task<std::optional<QString>>>(bounded<std::optional<QString>>(
        QStringLiteral("startup.package_info"),
        [readVersion]() -> QCoro::Task<std::optional<QString>> { co_return co_await readVersion(); }, std::nullopt,
        deps.limits.packageInfo));

    Storage storage = co_await startStorage(deps);
    auto db = deps.openDb();

    // The first screen needs no pruning, and the database's thread is wanted for its snapshots first.
    auto snapshots = std::make_shared<SnapshotStore>(db);
    StartupHousekeeping housekeeping = [snapshots, limit = deps.limits.snapshotsPrune] {
        fw::detach(boundedStep(
                       QStringLiteral("startup.snapshots_prune"), [snapshots] { return snapshots->prune(); }, limit),
                   "[kivora.boot] snapshot pruning");
    };

    auto background = deps.openBackground ? deps.openBackground() : nullptr;

    startupVersion = co_await awaitTask(version);
    co_await awaitTask(firebase);
    co_return AppBoot{storage.prefs, storage.tokens, db, background, deps.secureStorage, std::move(housekeeping)};
}
