#include "framework/platform/app_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace fw {
namespace {
QString& testRoot() {
    static QString root;
    return root;
}

QString ensure(const QString& path, bool privateFolder) {
    QDir().mkpath(path);
    if (privateFolder)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}
}  // namespace

QString AppFolders::support() {
    if (!testRoot().isEmpty()) return ensure(testRoot() + QStringLiteral("/support"), true);
    return ensure(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation), true);
}

QString AppFolders::temporary() {
    if (!testRoot().isEmpty()) return ensure(testRoot() + QStringLiteral("/tmp"), true);
    // Per user, so two accounts on one machine never share the folder.
    QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QStringLiteral("user")));
    return ensure(QDir::tempPath() + QStringLiteral("/kivora-") + user, true);
}

QString AppFolders::cache() {
    if (!testRoot().isEmpty()) return ensure(testRoot() + QStringLiteral("/cache"), true);
    return ensure(QStandardPaths::writableLocation(QStandardPaths::CacheLocation), true);
}

void AppFolders::setRootForTests(const QString& root) { testRoot() = root; }

}  // namespace fw
