#include "app/features/auth/application/account_cleaner.h"

#include "app/core/images/network_images.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store.h"
#include "app/core/startup/boot.h"
#include "app/features/notifications/application/app_icon_badge.h"
#include "app/features/notifications/data/pending_sync.h"
#include "app/features/outbox/application/outbox_providers.h"
#include "app/features/outbox/data/outbox_store.h"
#include "framework/async/detach.h"
#include "framework/platform/app_folders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <vector>

namespace {

void logFailure(const QString& text) { qDebug().noquote() << QStringLiteral("Sign-out cleanup: ") + text; }

QCoro::Task<void> guarded(QCoro::Task<void> step) {
    try {
        co_await std::move(step);
    } catch (...) {
        logFailure(fw::describe(std::current_exception()));
    }
}

// A step whose work is synchronous still fails inside its own guard.
QCoro::Task<void> now(std::function<void()> work) {
    work();
    co_return;
}

}  // namespace

DeviceAccountCleaner::DeviceAccountCleaner(DeviceCleanerDeps deps) : deps_(std::move(deps)) {}

void DeviceAccountCleaner::deletePdfFolder(const QString& folder) {
    const QFileInfo pdf(QDir(folder).filePath(QStringLiteral("pdf")));
    // A link or junction named "pdf" may point anywhere: it is left alone, and so is what it points to.
    if (pdf.exists() && pdf.isDir() && !pdf.isSymLink() && !pdf.isJunction()) {
        if (!QDir(pdf.filePath()).removeRecursively())
            throw std::runtime_error(("cannot delete " + pdf.filePath()).toStdString());
    }
}

void DeviceAccountCleaner::deleteTemporaryFiles(const QString& folder) {
    const QDir dir(folder);
    deletePdfFolder(folder);
    const QStringList owned{QStringLiteral("photo_*"), QStringLiteral("crop_*"), QStringLiteral("avatar_*")};
    for (const QFileInfo& file : dir.entryInfoList(owned, QDir::Files | QDir::NoSymLinks | QDir::Hidden)) {
        if (!QFile::remove(file.filePath()))
            throw std::runtime_error(("cannot delete " + file.filePath()).toStdString());
    }
}

QCoro::Task<void> DeviceAccountCleaner::clearOfflineData(SessionEnd end, std::optional<qint64> account) {
    if (!deps_.db) {
        // Without the rows the photo folders cannot be told apart by account: all of them stay.
        logFailure(QStringLiteral("no local database; the outbox photos are kept"));
        co_return;
    }
    if (end == SessionEnd::signedOut && account) {
        OutboxStore outbox(deps_.db);
        const QStringList ids = co_await outbox.clearAccount(*account);
        if (deps_.outboxFiles)
            for (const QString& id : ids) deps_.outboxFiles->remove(id);
    }
    co_await SnapshotStore(deps_.db).clearAll();
}

QCoro::Task<void> DeviceAccountCleaner::clear(SessionEnd end, std::optional<qint64> account) {
    std::vector<QCoro::Task<void>> steps;
    // 1. Shown notifications: the push pipeline's local notifications exist only once its back end started,
    // which never happens on this build.
    steps.push_back(guarded(now([] {
        if (!pushReady) return;
    })));
    // 2. The app-icon badge.
    steps.push_back(guarded(PluginAppIconBadge::set(0)));
    // 3. Pictures from the network.
    steps.push_back(guarded(now([this] {
        if (deps_.clearImages) deps_.clearImages();
    })));
    // 4. Receipts and compressed pictures in the app's own temporary folder, and the receipts' cache.
    steps.push_back(guarded(now([this] {
        if (deps_.temporaryFolder) deleteTemporaryFiles(deps_.temporaryFolder());
    })));
    steps.push_back(guarded(now([this] {
        if (deps_.cacheFolder) deletePdfFolder(deps_.cacheFolder());
    })));
    // 5. Sync messages kept for the background.
    steps.push_back(guarded(PendingSync::clear()));
    // 6. Unsent writes and offline copies.
    steps.push_back(guarded(clearOfflineData(end, account)));
    for (auto& step : steps) co_await std::move(step);
}

const fw::Provider<std::shared_ptr<AccountCleaner>> accountCleanerProvider(
    "accountCleanerProvider", [](fw::Ref& ref) -> std::shared_ptr<AccountCleaner> {
        DeviceCleanerDeps deps;
        try {
            deps.db = ref.read(localDbProvider);
        } catch (const std::exception&) {
            // The start-up supplied no database: the cleaner works without one.
        }
        deps.outboxFiles = ref.read(outboxFilesProvider);
        auto images = ref.read(networkImagesProvider);
        deps.clearImages = [images] {
            if (images) images->clear();
        };
        deps.temporaryFolder = [] { return fw::AppFolders::temporary(); };
        deps.cacheFolder = [] { return fw::AppFolders::cache(); };
        return std::make_shared<DeviceAccountCleaner>(std::move(deps));
    });
