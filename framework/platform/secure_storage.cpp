#include "framework/platform/secure_storage.h"

#include "framework/async/completer.h"
#include "framework/platform/app_timer.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QThread>
#include <functional>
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

// What a finished job reports, copied out of the keyring's thread.
struct JobOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// The keyring's jobs run on a thread of their own: its round trips (a session with the Secret Service, the
// search, the secret) go on while the UI thread makes the first screens, instead of waiting for that thread's
// event loop between each of them. The thread ends with the application.
QObject* keyringContext() {
    static QObject* context = nullptr;
    static QThread* thread = nullptr;
    if (!context) {
        thread = new QThread;
        thread->setObjectName(QStringLiteral("keyring"));
        context = new QObject;
        context->moveToThread(thread);
        // The jobs still under way go with their parent, on the keyring's thread.
        QObject::connect(thread, &QThread::finished, context, &QObject::deleteLater);
        thread->start();
        qAddPostRoutine([] {
            thread->quit();
            thread->wait();
            delete thread;
            thread = nullptr;
            context = nullptr;
        });
    }
    return context;
}

// The job's error text comes from the backend; it never holds the secret.
[[noreturn]] void raise(const JobOutcome& job) { throw SecureStorageError(kindOf(job.error), job.errorString); }

// make builds the job on the keyring's thread, as a child of the object given; the outcome comes back on a later
// turn of the application's event loop.
QCoro::Task<JobOutcome> run(std::function<QKeychain::Job*(QObject*)> make) {
    auto done = std::make_shared<Completer<JobOutcome>>();
    std::weak_ptr<Completer<JobOutcome>> reply = done;
    QObject* context = keyringContext();
    QMetaObject::invokeMethod(
        context,
        [context, make = std::move(make), reply] {
            QKeychain::Job* job = make(context);
            job->setAutoDelete(false);
            job->setInsecureFallback(false);
            QObject::connect(job, &QKeychain::Job::finished, job, [job, reply] {
                JobOutcome outcome{job->error(), job->errorString(), {}};
                if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job)) outcome.text = read->textData();
                job->deleteLater();
                // Only the weak handle crosses back: the completer is made and ended on the caller's thread.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [reply, outcome] {
                        if (auto d = reply.lock()) d->complete(outcome);
                    },
                    Qt::QueuedConnection);
            });
            job->start();
        },
        Qt::QueuedConnection);
    co_return co_await done->wait();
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
    const JobOutcome job = co_await run([key](QObject* parent) -> QKeychain::Job* {
        auto* read = new QKeychain::ReadPasswordJob(kService, parent);
        read->setKey(key);
        return read;
    });
    if (job.error == QKeychain::EntryNotFound) co_return std::nullopt;
    if (job.error != QKeychain::NoError) raise(job);
    co_return job.text;
}

QCoro::Task<void> KeychainStorage::write(QString key, QString value) {
    const JobOutcome job = co_await run([key, value](QObject* parent) -> QKeychain::Job* {
        auto* write = new QKeychain::WritePasswordJob(kService, parent);
        write->setKey(key);
        write->setTextData(value);
        return write;
    });
    if (job.error != QKeychain::NoError) raise(job);
}

QCoro::Task<void> KeychainStorage::remove(QString key) {
    const JobOutcome job = co_await run([key](QObject* parent) -> QKeychain::Job* {
        auto* remove = new QKeychain::DeletePasswordJob(kService, parent);
        remove->setKey(key);
        return remove;
    });
    if (job.error != QKeychain::NoError && job.error != QKeychain::EntryNotFound) raise(job);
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
