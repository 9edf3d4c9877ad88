#pragma once
// What a session leaves on the device, removed when it ends. Six independent steps start together; a step that
// fails writes one "Sign-out cleanup: " line and the others still run to their end. clear never fails.
#include "app/core/offline/local_db.h"
#include "app/features/outbox/data/outbox_files.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// How the session ended. A voluntary sign-out takes the account's unsent writes with it; an expired session
// keeps them for when the same account signs in again.
enum class SessionEnd { signedOut, expired };

class AccountCleaner {
public:
    virtual ~AccountCleaner() = default;
    // account: the account whose session ended.
    virtual QCoro::Task<void> clear(SessionEnd end, std::optional<qint64> account) = 0;
};

struct DeviceCleanerDeps {
    std::shared_ptr<LocalDb> db;  // none when the start-up could not supply one
    std::shared_ptr<OutboxFiles> outboxFiles;
    std::function<void()> clearImages;       // the network pictures' memory and disk caches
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
    // The folder "pdf" in folder, unless it is a link. Throws when something cannot be deleted.
    static void deletePdfFolder(const QString& folder);

private:
    QCoro::Task<void> clearOfflineData(SessionEnd end, std::optional<qint64> account);
    DeviceCleanerDeps deps_;
};

extern const fw::Provider<std::shared_ptr<AccountCleaner>> accountCleanerProvider;
