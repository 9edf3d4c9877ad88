#pragma once
// The lock record's store: one entry "app_lock" in the secure storage, the compact JSON of AppLockData.
// A plain object over the storage, so background work can build its own without the container.
#include "app/features/security/domain/pin_hash.h"
#include "framework/platform/secure_storage.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class AppLockStore {
public:
    virtual ~AppLockStore() = default;
    // The stored record, or none when there is none or it is unusable.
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
    // Any failure (storage, not JSON, not an object, a bad member) deletes the entry as clear does and answers
    // none; the log lines name only what was wrong and whether the entry is gone.
    QCoro::Task<std::optional<AppLockData>> read() override;
    QCoro::Task<void> write(AppLockData data) override;
    QCoro::Task<void> clear() override;

private:
    // Deletes the entry for read's clean-up; the failure's kind as text, or empty.
    QCoro::Task<QString> remove();

    std::shared_ptr<fw::SecureStorage> storage_;
};

std::shared_ptr<AppLockStore> appLockStore(fw::Ref& ref);

extern const fw::Provider<std::shared_ptr<AppLockStore>> appLockStoreProvider;
