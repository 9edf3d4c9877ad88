#include "framework/platform/secure_storage.h"

#include "framework/platform/app_timer.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>
#include <memory>
#include <stdexcept>

namespace fw {
namespace {
const QString kService = QStringLiteral("Kivora");

// The error text never carries the secret or the key's value.
[[noreturn]] void raise(const QKeychain::Job& job) {
    throw std::runtime_error("secure storage failed: " + job.errorString().toStdString());
}

template <typename Job>
QCoro::Task<void> run(Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

QCoro::Task<void> pause(int ms) {
    if (ms <= 0) co_return;
    AppTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await qCoro(&timer, &AppTimer::timeout);
}
}  // namespace

QCoro::Task<std::optional<QString>> KeychainStorage::read(QString key) {
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(key);
    co_await run(job);
    if (job.error() == QKeychain::EntryNotFound) co_return std::nullopt;
    if (job.error() != QKeychain::NoError) raise(job);
    co_return job.textData();
}

QCoro::Task<void> KeychainStorage::write(QString key, QString value) {
    QKeychain::WritePasswordJob job(kService);
    job.setKey(key);
    job.setTextData(value);
    co_await run(job);
    if (job.error() != QKeychain::NoError) raise(job);
}

QCoro::Task<void> KeychainStorage::remove(QString key) {
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(key);
    co_await run(job);
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound) raise(job);
}

QCoro::Task<std::optional<QString>> MemorySecureStorage::read(QString key) {
    co_await pause(delayMs);
    if (failReads) throw std::runtime_error("secure storage read failed");
    auto it = entries.find(key);
    if (it == entries.end()) co_return std::nullopt;
    co_return it->second;
}

QCoro::Task<void> MemorySecureStorage::write(QString key, QString value) {
    co_await pause(delayMs);
    if (failWrites) throw std::runtime_error("secure storage write failed");
    entries[key] = value;
}

QCoro::Task<void> MemorySecureStorage::remove(QString key) {
    co_await pause(delayMs);
    if (failDeletes) throw std::runtime_error("secure storage delete failed");
    entries.erase(key);
}

}  // namespace fw
