#pragma once
// The bearer token: cached in memory, stored only in secure storage under "auth_token".
#include "framework/platform/secure_storage.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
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

class SecureTokenStore : public TokenStore, public std::enable_shared_from_this<SecureTokenStore> {
public:
    static inline const QString kKey = QStringLiteral("auth_token");
    // Remembered when a delete fails, so a signed-out token is never used again after a restart.
    static inline const QString kClearPendingKey = QStringLiteral("auth_token_clear_pending");

    explicit SecureTokenStore(std::shared_ptr<fw::SecureStorage> storage);
    // The preference store that keeps the pending-delete marker (it opens after the token store).
    void attachPrefs(std::shared_ptr<AppPrefs> prefs) { prefs_ = std::move(prefs); }

    std::optional<QString> token() const override { return cached_; }
    QCoro::Task<std::optional<QString>> load() override;
    // Starts a load now, so the keyring's answer is on its way while the window loads; the next load() takes its
    // result, unless a save or clear came in between (then it loads again). Only for a store owned by a
    // shared_ptr (the prefetch holds it until the keyring answers).
    void prefetch();
    // Holds the token in memory, then writes it within the save limit. Throws std::invalid_argument for a
    // token that is not header-safe, before anything is stored; a failed write (fw::SecureStorageError) or one
    // past the limit (fw::TimeoutError) puts the previous token back in memory, and a timed-out one also sets
    // the clear-pending marker, so a write that lands late is deleted at the next start.
    QCoro::Task<void> save(QString token) override;
    static constexpr std::chrono::milliseconds kSaveLimit{60'000};
    void setSaveLimitForTests(std::chrono::milliseconds limit) { saveLimit_ = limit; }
    QCoro::Task<void> clear() override;
    // True after a clear whose delete succeeded, before any save: the keyring holds no token of this store, so a
    // load reads nothing (the fresh-install clear of a start makes the restore's read unnecessary).
    bool knownEmpty() const { return knownEmpty_; }

    // What the keyring should hold after the newest save, clear or load; a write that lands late (after its
    // save gave up, or after a newer save or clear) puts this back.
    struct Intent {
        quint64 generation = 0;
        std::optional<QString> stored;
    };

private:
    QCoro::Task<bool> deleteStored();
    QCoro::Task<std::optional<QString>> loadNow();
    struct Prefetch;
    std::shared_ptr<Prefetch> prefetched_;
    std::shared_ptr<fw::SecureStorage> storage_;
    std::shared_ptr<Intent> intent_ = std::make_shared<Intent>();
    std::shared_ptr<AppPrefs> prefs_;
    std::optional<QString> cached_;
    bool knownEmpty_ = false;
    bool saved_ = false;  // a save of this store may still land in the keyring
    std::chrono::milliseconds saveLimit_ = kSaveLimit;
};
