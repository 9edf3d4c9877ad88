/*
 * Lets one process hold a lock file and listen on a local socket, to which later starts connect.
 * The lock alone decides which process is the one instance; the socket only carries the request.
 * signalRunning is for a process whose acquire returned false.
 */
#include "host/qt/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

SingleInstance::SingleInstance(QString folder, QObject* parent) : QObject(parent), folder_(std::move(folder)) {
    if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::~SingleInstance() { release(); }

QString SingleInstance::serverName() const { return QDir(folder_).filePath(QStringLiteral("kivora.single-instance")); }

bool SingleInstance::acquire() {
    if (server_) return true;
    QDir().mkpath(folder_);
    lock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("kivora.single-instance.lock")));
    lock_->setStaleLockTime(0);  // stale only when its process is gone
    // Does not wait: a held lock gives false at once, and lock_ is cleared so that release has
    // nothing to unlock.
    if (!lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    // The lock is ours, so a socket left by a crashed instance is stale.
    QLocalServer::removeServer(serverName());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(serverName())) {
        qWarning().noquote() << "[kivora.host] cannot listen for a second start:" << server_->errorString();
        return true;  // still the one instance, only without hand-over
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
            emit showRequested();
        }
    });
    return true;
}

void SingleInstance::release() {
    // The server closes before the lock is given up; otherwise another process could take the lock
    // and listen on the same name while this one is still closing.
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
}

void SingleInstance::signalRunning() {
    QElapsedTimer clock;
    clock.start();
    // The time is checked only between attempts: one begun at 1990 ms may still wait 500 ms,
    // ending near 2490 ms.
    while (clock.elapsed() < 2000) {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (socket.waitForConnected(500)) {
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(50);  // the first instance may still be starting
    }
}
