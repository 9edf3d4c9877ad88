#pragma once
// The bearer token: cached in memory, stored only in secure storage under "auth_token".
#include "framework/platform/secure_storage.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class AppPrefs;

class TokenStore {
public:
    virtual ~TokenStore() = default;
    virtual std::optional<QString> token() const = 0;
    virtual QCoro::Task<std::optional<QString>> load() = 0;
    virtual QCoro::Task<void> save(QString token) = 0;
    virtual QCoro::Task<void> clear() = 0;
};

class SecureTokenStore : public TokenStore {
public:
    static inline const QString kKey = QStringLiteral("auth_token");
    // Remembered when a delete fails, so a signed-out token is never used again after a restart.
    static inline const QString kClearPendingKey = QStringLiteral("auth_token_clear_pending");

    explicit SecureTokenStore(std::shared_ptr<fw::SecureStorage> storage);
    // The preference store that keeps the pending-delete marker (it opens after the token store).
    void attachPrefs(std::shared_ptr<AppPrefs> prefs) { prefs_ = std::move(prefs); }

    std::optional<QString> token() const override { return cached_; }
    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<void> save(QString token) override;
    QCoro::Task<void> clear() override;

private:
    QCoro::Task<bool> deleteStored();
    std::shared_ptr<fw::SecureStorage> storage_;
    std::shared_ptr<AppPrefs> prefs_;
    std::optional<QString> cached_;
};
