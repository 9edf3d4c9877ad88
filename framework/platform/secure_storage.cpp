#include "framework/platform/secure_storage.h"

#include "framework/async/completer.h"
#include "framework/platform/app_timer.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#endif

namespace fw {

SecureStorageError::SecureStorageError(Kind kind, QString backendText)
    : std::runtime_error(("secure storage " + kindName(kind) + ": " + backendText).toStdString()),
      kind_(kind),
      backendText_(std::move(backendText)) {}

QString SecureStorageError::kindName(Kind kind) {
    switch (kind) {
    case Kind::unavailable: return QStringLiteral("unavailable");
    case Kind::locked: return QStringLiteral("locked");
    case Kind::other: break;
    }
    return QStringLiteral("other");
}

namespace {
const QString kService = QStringLiteral("Kivora");

// Whether the Secret Service can be reached at all: a session bus on which the service runs or can be started.
// The backend reports its absence as an unspecific error.
bool secretServiceReachable() {
#if defined(Q_OS_LINUX)
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    const QString name = QStringLiteral("org.freedesktop.secrets");
    if (bus.interface()->isServiceRegistered(name)) return true;
    QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(name);
#else
    return true;
#endif
}

SecureStorageError::Kind kindOf(QKeychain::Error error) {
    if (error == QKeychain::OtherError && !secretServiceReachable()) return SecureStorageError::Kind::unavailable;
    switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented: return SecureStorageError::Kind::unavailable;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser: return SecureStorageError::Kind::locked;
    default: return SecureStorageError::Kind::other;
    }
}

// The job's error text comes from the backend; it never holds the secret.
[[noreturn]] void raise(const QKeychain::Job& job) { throw SecureStorageError(kindOf(job.error()), job.errorString()); }

template <typename Job>
QCoro::Task<void> run(Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &job, [&finished] { finished = true; });
    job.start();
    // The job would begin on a later turn of the loop; begun now, its first request to the keyring is on its way
    // while the caller goes on (at start: while the window and its first page load).
    QCoreApplication::sendPostedEvents(&job, QEvent::MetaCall);
    if (!finished) co_await qCoro(&job, &QKeychain::Job::finished);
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

struct HeldCall {
    Completer<bool> go;
};

MemorySecureStorage::~MemorySecureStorage() { releaseHeld(false); }

void MemorySecureStorage::releaseHeld(bool carryOut) {
    auto held = std::exchange(held_, {});
    for (auto& call : held) call->go.complete(carryOut);
}

QCoro::Task<void> MemorySecureStorage::waitTurn() {
    co_await pause(delayMs);
    if (holdCalls) {
        auto call = std::make_shared<HeldCall>();
        held_.push_back(call);
        if (!co_await call->go.wait())
            throw SecureStorageError(SecureStorageError::Kind::locked, "the keyring is locked");
    }
}

QCoro::Task<std::optional<QString>> MemorySecureStorage::read(QString key) {
    co_await waitTurn();
    if (failReads) throw SecureStorageError(failKind, "read failed");
    auto it = entries.find(key);
    if (it == entries.end()) co_return std::nullopt;
    // A copy: QCoro moves from an lvalue handed to co_return when it converts, which would empty the entry.
    co_return std::optional<QString>(it->second);
}

QCoro::Task<void> MemorySecureStorage::write(QString key, QString value) {
    co_await waitTurn();
    if (failWrites) throw SecureStorageError(failKind, "write failed");
    entries[key] = value;
}

QCoro::Task<void> MemorySecureStorage::remove(QString key) {
    co_await waitTurn();
    if (failDeletes) throw SecureStorageError(failKind, "delete failed");
    entries.erase(key);
}

}  // namespace fw
