#pragma once
// Secure storage of short secrets. Reads give none when the key is absent and throw on any other failure.
#include <QCoro/QCoroTask>
#include <QString>
#include <map>
#include <optional>

namespace fw {

class SecureStorage {
public:
    virtual ~SecureStorage() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<void> write(QString key, QString value) = 0;
    virtual QCoro::Task<void> remove(QString key) = 0;
};

// The system keychain under the service "Kivora"; never falls back to an unprotected file.
class KeychainStorage : public SecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;
};

// In memory, with failures and delays that tests switch on.
class MemorySecureStorage : public SecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<void> write(QString key, QString value) override;
    QCoro::Task<void> remove(QString key) override;

    std::map<QString, QString> entries;
    bool failReads = false;
    bool failWrites = false;
    bool failDeletes = false;
    int delayMs = 0;  // every call waits this long first
};

}  // namespace fw
