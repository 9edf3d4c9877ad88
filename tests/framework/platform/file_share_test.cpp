// The file share: files written owner-only under a bare name into the private "share" folder, then the desktop
// portal's chooser over a private bus (the file's descriptor, "ask", and its three answers), and the file opened
// in its program when no portal is there.
#include "framework/platform/file_share.h"
#include "framework/platform/app_folders.h"
#include "framework/platform/platform_error.h"
#include "tests/support/run_task.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

using testing_support::runTask;

namespace {

// Plays the portal's side of the exchange. OpenFile keeps what it was given, returns a request
// path at once and reports the outcome later, as a Response signal on that path. A test sets
// answer before a share and reads content and options after it.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.OpenURI")
public:
    explicit FakePortal(QDBusConnection bus) : bus_(bus) {}
    // Read when the delayed signal is sent, not when OpenFile is called. The test at the end of
    // the file maps 0 to true, 1 to false and 2 to a PlatformError.
    uint answer = 0;
    QByteArray content;
    QVariantMap options;

public slots:
    QDBusObjectPath OpenFile(const QString&, const QDBusUnixFileDescriptor& fd, const QVariantMap& opts,
                             const QDBusMessage& message) {
        options = opts;
        QFile file;
        // The descriptor belongs to fd, which closes it when it goes. The duplicate gives the
        // QFile one of its own to close; without it the same number would be closed twice.
        if (file.open(::dup(fd.fileDescriptor()), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            content = file.readAll();
        // The caller can work out the request path before it calls, from its unique bus name and
        // its own token. A sender ":1.42" with the token "t1" becomes ".../request/1_42/t1".
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, opts.value("handle_token").toString());
        // The delay lets the method's reply, which carries the path, leave before the signal. With
        // this as context, the timer is dropped if the portal is destroyed first.
        QTimer::singleShot(10, this, [this, path] {
            QDBusMessage signal = QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            signal << answer << QVariantMap();
            bus_.send(signal);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection bus_;
};

// Each test gets its own root for the app's folders. The root is cleared in TearDown, while dir
// still exists, so no later test inherits a path to a deleted folder.
struct FileShareTest : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { fw::AppFolders::setRootForTests(dir.path()); }
    void TearDown() override { fw::AppFolders::setRootForTests({}); }
};

}  // namespace

TEST_F(FileShareTest, WritesOwnerOnlyUnderABareNameAndReplacesAPlantedLink) {
    for (const char* bad : {"", ".", "..", "a/b.pdf", "..\\x.pdf"})
        EXPECT_THROW(fw::FileShare::write("x", QString::fromLatin1(bad)), fw::PlatformError) << bad;
    const QString outside = dir.filePath("outside.txt");
    // The unnamed QFile closes at the end of the statement and leaves an empty file. Any content
    // found in it later must have been written through the link.
    QFile(outside).open(QIODevice::WriteOnly);
    QDir().mkpath(fw::FileShare::folder());
    ASSERT_TRUE(QFile::link(outside, fw::FileShare::folder() + "/RC-1.pdf"));
    const QString path = fw::FileShare::write("%PDF-1.4 one", "RC-1.pdf");
    EXPECT_EQ(path, fw::FileShare::folder() + "/RC-1.pdf");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    QFile outsideFile(outside);
    outsideFile.open(QIODevice::ReadOnly);
    EXPECT_TRUE(outsideFile.readAll().isEmpty()) << "the link's target is untouched";
    // The mask covers reading and writing by group and others; the owner's bits and the execute
    // bits are not compared.
    EXPECT_EQ(QFileInfo(path).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              0);
}

TEST_F(FileShareTest, WithoutAPortalTheFileOpensInItsProgram) {
    QList<QUrl> opened;
    // Nothing listens at this socket path, so no bus can be reached and the share has to use the
    // opener it was given.
    fw::SystemFileShare share(QStringLiteral("unix:path=") + dir.filePath("no-bus"), [&](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(runTask(share.share("%PDF-1.4 x", "statement.pdf", "application/pdf")));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), fw::FileShare::folder() + "/statement.pdf");
    fw::SystemFileShare failing(QStringLiteral("unix:path=") + dir.filePath("no-bus"),
                                [](const QUrl&) { return false; });
    // An opener that answers false is an error, not a false result: false is what a dismissed
    // chooser gives.
    EXPECT_THROW(runTask(failing.share("x", "statement.pdf", "application/pdf")), fw::PlatformError);
}

TEST_F(FileShareTest, NoProgramForTheTypeNamesWhereTheFileIsAndTheTextGoesToTheClipboard) {
    // The launcher would answer yes and show nothing: a type no program takes is reported with the file's place.
    int opens = 0;
    QStringList asked;
    // The opener counts its calls and always claims success, so only the count shows whether it
    // ran. The last argument answers whether a program takes the type, and says no to text/csv
    // alone.
    fw::SystemFileShare share(
        QStringLiteral("unix:path=") + dir.filePath("no-bus"), [&](const QUrl&) { return ++opens, true; },
        [&](QString mime) -> QCoro::Task<bool> {
            asked << mime;
            co_return mime != u"text/csv";
        });
    try {
        runTask(share.share("a,b\n", "kivora-by-friend.csv", "text/csv"));
        // Reached only when share returns normally. The error is caught by hand, not with
        // EXPECT_THROW, because its path is checked too.
        ADD_FAILURE() << "no error";
    } catch (const fw::NoProgramError& e) {
        EXPECT_EQ(e.path(), fw::FileShare::folder() + "/kivora-by-friend.csv");
        EXPECT_TRUE(QFile::exists(e.path()));
    }
    // The type is asked about before the opener is tried, so the refused file never reached it.
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(share.textOnClipboard());
    EXPECT_TRUE(runTask(share.share("png", "kivora-qr.png", "image/png", QStringLiteral("Add me on Kivora: @shilan"))));
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(asked, (QStringList{"text/csv", "image/png"}));
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(clip, nullptr);
    // One clipboard entry holds both the text and the file's URL, so neither may replace the
    // other.
    EXPECT_EQ(clip->text(), "Add me on Kivora: @shilan");
    EXPECT_EQ(clip->urls(), QList<QUrl>{QUrl::fromLocalFile(fw::FileShare::folder() + "/kivora-qr.png")});
}

TEST_F(FileShareTest, ThePortalsChooserGetsTheFileAndAsks) {
    QFile config(dir.filePath("bus.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The daemon chooses a socket name inside the test's folder, so the address is known only once
    // it runs. The open policy lets the fake portal own its well-known name.
    config.write(
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                       "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\"><busconfig><type>session</type>"
                       "<listen>unix:dir=%1</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                       "</policy></busconfig>")
            .arg(dir.path())
            .toUtf8());
    config.close();
    QProcess daemon;
    // The address is printed to descriptor 1, standard output, where readLine finds it. With
    // --nofork the daemon stays our child process, so kill reaches it.
    daemon.start("dbus-daemon", {"--config-file=" + config.fileName(), "--print-address=1", "--nofork"});
    if (!daemon.waitForStarted(5000)) GTEST_SKIP() << "no dbus-daemon";
    ASSERT_TRUE(daemon.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    {
        QDBusConnection portalBus = QDBusConnection::connectToBus(address, "fake-portal");
        ASSERT_TRUE(portalBus.isConnected());
        FakePortal portal(portalBus);
        // The object is exported before the name is claimed, so whoever finds the name also finds
        // the object.
        ASSERT_TRUE(
            portalBus.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));
        bool openedInstead = false;
        // The opener would also make share return true, so the flag is what tells a fallback from
        // the portal's own yes.
        fw::SystemFileShare share(address, [&](const QUrl&) { return openedInstead = true; });

        portal.answer = 0;
        EXPECT_TRUE(runTask(share.share("%PDF-1.4 shared", "RC-1.pdf", "application/pdf")));
        EXPECT_EQ(portal.content, "%PDF-1.4 shared");
        EXPECT_TRUE(portal.options.value("ask").toBool());
        portal.answer = 1;
        EXPECT_FALSE(runTask(share.share("%PDF-1.4 x", "RC-1.pdf", "application/pdf"))) << "dismissed";
        portal.answer = 2;
        EXPECT_THROW(runTask(share.share("%PDF-1.4 x", "RC-1.pdf", "application/pdf")), fw::PlatformError);
        // Checked after all three answers: neither a dismissal nor a failure reported by the
        // portal leads to the opener.
        EXPECT_FALSE(openedInstead);
        portalBus.unregisterObject("/org/freedesktop/portal/desktop");
    }
    // The connection closes once its last handle is gone too, so the block above ends first and
    // takes portalBus, the portal and its copy with it.
    QDBusConnection::disconnectFromBus("fake-portal");
    daemon.kill();
    daemon.waitForFinished(5000);
}

#include "file_share_test.moc"
