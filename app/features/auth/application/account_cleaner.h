#pragma once
// What a session leaves on the device, removed when it ends: the features' steps (AppRegistry::addSignOutStep) and
// the cleaner's own start together; a step that fails writes one "Sign-out cleanup: " line and the others still run
// to their end. clear never fails.
#include "app/core/offline/local_db.h"
#include "app/core/registry/sign_out_work.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountCleaner {
public:
    virtual ~AccountCleaner() = default;
    // account: the account whose session ended.
    virtual QCoro::Task<void> clear(SessionEnd end, std::optional<qint64> account) = 0;
};

struct DeviceCleanerDeps {
    std::shared_ptr<LocalDb> db;               // none when the start-up could not supply one (the offline copies)
    std::vector<SignOutWork> steps;            // the features' own, started first
    std::function<void()> clearImages;         // the network pictures' memory and disk caches
    std::function<QString()> temporaryFolder;  // the app's own temporary folder
    std::function<QString()> cacheFolder;      // the app's own cache folder (receipt PDFs)
};

class DeviceAccountCleaner : public AccountCleaner {
public:
    explicit DeviceAccountCleaner(DeviceCleanerDeps deps);
    QCoro::Task<void> clear(SessionEnd end, std::optional<qint64> account) override;

    // In the app's own temporary folder only: the folder "pdf" (unless it is a link), then the files (never
    // links or folders) named "photo_*", "crop_*" and "avatar_*". Throws when something cannot be deleted.
    static void deleteTemporaryFiles(const QString& folder);
    // The folders "pdf" and "share" in folder, unless links. Throws when something cannot be deleted.
    static void deletePdfFolder(const QString& folder);

private:
    QCoro::Task<void> clearSnapshots();
    DeviceCleanerDeps deps_;
};

extern const fw::Provider<std::shared_ptr<AccountCleaner>> accountCleanerProvider;
