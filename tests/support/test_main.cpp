// Shared main of every GoogleTest binary: a Qt application object (a QApplication, as the client's) on the
// offscreen platform, so tests can use the event loop, timers, QML and fonts. The home, data, config, cache and
// runtime folders point into a folder of this run that is removed at the end, so no test writes into the real home
// folder (the QML disk cache, preference files, app folders). No request of any network access manager leaves the
// machine: every host but loopback goes to a proxy address where nothing listens, so no name is ever looked up
// (glibc's resolver leaks under LeakSanitizer and waits on the machine's resolver).
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LoopbackOnlyProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        // Listening sockets (the loopback servers) have no peer.
        if (query.queryType() != QNetworkProxyQuery::TcpSocket && query.queryType() != QNetworkProxyQuery::UrlRequest)
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        const QString host = query.peerHostName();
        const QHostAddress address(host);
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
            (!address.isNull() && address.isLoopback()))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        qWarning().noquote() << "[tests] request refused, tests reach loopback only:" << host;
        return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9)};
    }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;  // made private (0700), as a runtime folder must be
    if (!home.isValid()) return 2;
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, QFile::encodeName(folder));
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnlyProxies);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
