// Shared main of every GoogleTest binary: a Qt application object (a QApplication, as the client's) on the
// offscreen platform, so tests can use the event loop, timers, QML and fonts. The home, data, config, cache and
// runtime folders point into a folder of this run that is removed at the end, so no test writes into the real home
// folder (the QML disk cache, preference files, app folders).
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;  // made private (0700), as a runtime folder must be
    if (!home.isValid()) return 2;
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(folder));
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
