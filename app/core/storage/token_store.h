#pragma once
// The bearer token: cached in memory, stored only in secure storage under "auth_token".
#include "framework/platform/secure_storage.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class AppPrefs;

// A token that can go into an Authorization header as it is: visible ASCII only (no control character, space
// or line break that could end the header or start another).
bool isHeaderSafeToken(const QString& token);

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
    // Throws std::invalid_argument for a token that is not header-safe, before anything is stored.
    QCoro::Task<void> save(QString token) override;
    QCoro::Task<void> clear() override;

private:
    QCoro::Task<bool> deleteStored();
    std::shared_ptr<fw::SecureStorage> storage_;
    std::shared_ptr<AppPrefs> prefs_;
    std::optional<QString> cached_;
};
