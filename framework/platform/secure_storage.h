#pragma once
// Secure storage of short secrets. Reads give none when the key is absent and throw on any other failure.
#include <QCoro/QCoroTask>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace fw {

// A failure of the secure store. It carries the backend's own text and never a stored value.
class SecureStorageError : public std::runtime_error {
public:
    // unavailable: no keyring service (or no session bus to reach one); locked: the keyring refused or is
    // locked; other: anything else.
    enum class Kind { unavailable, locked, other };

    SecureStorageError(Kind kind, QString backendText);
    Kind kind() const { return kind_; }
    const QString& backendText() const { return backendText_; }
    static QString kindName(Kind kind);

private:
    Kind kind_;
    QString backendText_;
};

class SecureStorage {
public:
    virtual ~SecureStorage() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

// The system keychain under the service "Kivora"; never falls back to an unprotected file. Every failure
// raises SecureStorageError.
class KeychainStorage : public SecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
};

// In memory, with failures and delays that tests switch on. Failures raise SecureStorageError of failKind.
class MemorySecureStorage : public SecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    std::map<QString, QString> entries;
    bool failReads = false;
    bool failWrites = false;
    bool failDeletes = false;
    SecureStorageError::Kind failKind = SecureStorageError::Kind::other;
    int delayMs = 0;  // every call waits this long first
    // Every call waits until releaseHeld (a keyring waiting for an unlock nobody gives).
    bool holdCalls = false;
    int heldCount() const { return int(held_.size()); }
    // Lets the held calls go on: carried out as usual, or failed as locked.
    void releaseHeld(bool carryOut);
    // Fails the calls still held, so that no wait outlives the storage.
    ~MemorySecureStorage() override;

private:
    QCoro::Task<void> waitTurn();
    std::vector<std::shared_ptr<struct HeldCall>> held_;
};

}  // namespace fw
