#include "app/features/auth/application/account_cleaner.h"

#include "app/core/images/network_images.h"
#include "app/core/offline/local_db_provider.h"
#include "app/core/offline/snapshot_store.h"
#include "app/core/registry/app_registry.h"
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
    } catch (const SignOutKept& kept) { logFailure(QString::fromUtf8(kept.what())); } catch (...) {
        logFailure(fw::describe(std::current_exception()));
    }
}

// A step whose work is synchronous still fails inside its own guard.
QCoro::Task<void> now(std::function<void()> work) {
    work();
    co_return;
}

// The same for a feature's step that throws before it hands back its task.
QCoro::Task<void> start(SignOutWork work, SessionEnd end, std::optional<qint64> account) {
    co_await work(end, account);
}

}  // namespace

DeviceAccountCleaner::DeviceAccountCleaner(DeviceCleanerDeps deps) : deps_(std::move(deps)) {}

void DeviceAccountCleaner::deletePdfFolder(const QString& folder) {
    // The PDFs and the shared files: receipts must not outlive the account.
    for (const QString name : {QStringLiteral("pdf"), QStringLiteral("share")}) {
        const QFileInfo sub(QDir(folder).filePath(name));
        // A link or junction of that name may point anywhere: it is left alone, and so is what it points to.
        if (sub.exists() && sub.isDir() && !sub.isSymLink() && !sub.isJunction()) {
            if (!QDir(sub.filePath()).removeRecursively())
                throw std::runtime_error(("cannot delete " + sub.filePath()).toStdString());
        }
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

QCoro::Task<void> DeviceAccountCleaner::clearSnapshots() {
    if (!deps_.db) co_return;  // the offline copies live in it
    co_await SnapshotStore(deps_.db).clearAll();
}

QCoro::Task<void> DeviceAccountCleaner::clear(SessionEnd end, std::optional<qint64> account) {
    std::vector<QCoro::Task<void>> steps;
    // The features' parts: shown notifications, the app-icon badge, sync messages kept for the background, unsent
    // writes.
    for (const SignOutWork& work : deps_.steps) steps.push_back(guarded(start(work, end, account)));
    // Pictures from the network.
    steps.push_back(guarded(now([this] {
        if (deps_.clearImages) deps_.clearImages();
    })));
    // Receipts and compressed pictures in the app's own temporary folder, and the receipts' cache.
    steps.push_back(guarded(now([this] {
        if (deps_.temporaryFolder) deleteTemporaryFiles(deps_.temporaryFolder());
    })));
    steps.push_back(guarded(now([this] {
        if (deps_.cacheFolder) deletePdfFolder(deps_.cacheFolder());
    })));
    // Offline copies.
    steps.push_back(guarded(clearSnapshots()));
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
        deps.steps = ref.read(appRegistryProvider)->signOutSteps(ref);
        auto images = ref.read(networkImagesProvider);
        deps.clearImages = [images] {
            if (images) images->clear();
        };
        deps.temporaryFolder = [] { return fw::AppFolders::temporary(); };
        deps.cacheFolder = [] { return fw::AppFolders::cache(); };
        return std::make_shared<DeviceAccountCleaner>(std::move(deps));
    });
