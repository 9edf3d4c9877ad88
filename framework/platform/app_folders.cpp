#include "framework/platform/app_folders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace fw {
namespace {

constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// The owner, group and other bits alone (Qt adds the current user's own).
QFileDevice::Permissions modeOf(const QFileInfo& info) { return info.permissions() & (kPrivate | kOthers); }

QString& testRoot() {
    static QString root;
    return root;
}

// The folders in the user's own profile: created and closed to others; a refusal of the file system is logged.
QString ensure(const QString& path) {
    if (!QDir().mkpath(path)) qWarning().noquote() << "[kivora.files] a folder cannot be created:" << path;
    else if (!QFile::setPermissions(path, kPrivate))
        qWarning().noquote() << "[kivora.files] a folder stays open to others:" << path;
    return path;
}

// The folder at path, made private when this call creates it; an existing one is taken as it is or not at all
// (another account may have made it, or opened it and left files in it).
bool usable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (!QDir().mkdir(path, kPrivate)) return false;
        // The creation mask may have taken bits from the owner too.
        if (modeOf(QFileInfo(path)) != kPrivate && !QFile::setPermissions(path, kPrivate)) return false;
    }
    if (const auto problem = AppFolders::privacyProblem(path)) {
        qWarning().noquote() << "[kivora.files] the temporary folder is not used:" << path << *problem;
        return false;
    }
    return true;
}

struct Fallbacks {
    QMutex mutex;
    // By the usual folder they stand in for; removed with everything in them when the run ends.
    std::map<QString, std::unique_ptr<QTemporaryDir>> made;
};

Fallbacks& fallbacks() {
    static Fallbacks f;
    return f;
}

QString privateTemporary(const QString& usual) {
    Fallbacks& f = fallbacks();
    QMutexLocker lock(&f.mutex);
    // Once refused, the stand-in keeps every temporary file of this run.
    if (auto it = f.made.find(usual); it != f.made.end()) return it->second->path();
    if (usable(usual)) return usual;
    auto fresh = std::make_unique<QTemporaryDir>(usual + QStringLiteral("-XXXXXX"));
    if (!fresh->isValid() || AppFolders::privacyProblem(fresh->path()))
        throw std::runtime_error("no private temporary folder can be made");
    const QString path = fresh->path();
    f.made.emplace(usual, std::move(fresh));
    return path;
}

}  // namespace

QString AppFolders::support() {
    if (!testRoot().isEmpty()) return ensure(testRoot() + QStringLiteral("/support"));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
}

QString AppFolders::temporary() {
    if (!testRoot().isEmpty()) return privateTemporary(testRoot() + QStringLiteral("/tmp"));
    // Per user, so two accounts on one machine never share the folder.
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("user")));
    return privateTemporary(QDir::tempPath() + QStringLiteral("/kivora-") + user);
}

QString AppFolders::cache() {
    if (!testRoot().isEmpty()) return ensure(testRoot() + QStringLiteral("/cache"));
    return ensure(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

void AppFolders::setRootForTests(const QString& root) { testRoot() = root; }

std::optional<QString> AppFolders::privacyProblem(const QString& path, std::optional<unsigned> owner) {
    const QFileInfo info(path);
    if (info.isSymLink() || info.isJunction()) return QStringLiteral("a link");
    if (!info.isDir()) return QStringLiteral("not a folder");
#ifdef Q_OS_UNIX
    if (info.ownerId() != owner.value_or(unsigned(::getuid()))) return QStringLiteral("another user's");
    if (modeOf(info) != kPrivate) return QStringLiteral("not closed to others");
#else
    // Windows: the folder sits in the user's own temporary folder, whose access list keeps other accounts out.
    Q_UNUSED(owner);
#endif
    return std::nullopt;
}

}  // namespace fw
