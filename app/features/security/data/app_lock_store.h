#pragma once
// The lock record's store: one entry "app_lock" in the secure storage, the compact JSON of AppLockData.
// A plain object over the storage, so background work can build its own without the container.
#include "app/features/security/domain/pin_hash.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

// A lock record that is there but cannot be used (damaged, or the storage failing): the app stays locked until the
// user signs in again. The text names only what was wrong, never the record's contents.
class UnreadableLockRecord : public std::runtime_error {
public:
    explicit UnreadableLockRecord(const QString& problem) : std::runtime_error(problem.toStdString()) {}
};

class AppLockStore {
public:
    virtual ~AppLockStore() = default;
    // The stored record, or none when there is none; UnreadableLockRecord when one is there but unusable.
    virtual QCoro::Task<std::optional<AppLockData>> read() = 0;
    // Replaces any earlier record; a storage failure reaches the caller.
    virtual QCoro::Task<void> write(AppLockData data) = 0;
    // Removes the record; a storage failure reaches the caller.
    virtual QCoro::Task<void> clear() = 0;
};

class SecureAppLockStore : public AppLockStore {
public:
    static inline const QString kKey = QStringLiteral("app_lock");

    explicit SecureAppLockStore(std::shared_ptr<fw::SecureStorage> storage);
    // Any failure (storage, not JSON, not an object, a bad member) keeps the entry and throws UnreadableLockRecord:
    // a damaged record must not turn the lock off. The log line names only what was wrong.
    QCoro::Task<std::optional<AppLockData>> read() override;
    QCoro::Task<void> write(AppLockData data) override;
    QCoro::Task<void> clear() override;

private:
    std::shared_ptr<fw::SecureStorage> storage_;
};

std::shared_ptr<AppLockStore> appLockStore(fw::Ref& ref);

extern const fw::Provider<std::shared_ptr<AppLockStore>> appLockStoreProvider;
