/*
 * Hands a file to another program. write() puts the bytes under a checked name in the share
 * folder, and shareFile() offers that path: on Linux through the desktop portal's chooser over
 * D-Bus when the portal is running, otherwise by opening it in its default program. True means the
 * file was handed over, false that the user dismissed the portal's chooser; failures throw. The
 * file stays on disk afterwards, since the receiving program may still have to read it.
 */
#include "framework/platform/file_share.h"

#include "framework/platform/app_folders.h"
#include "framework/platform/platform_error.h"

#include <QClipboard>
#include <QCoroProcess>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>
#include <QWindow>

#if defined(Q_OS_LINUX)
#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QPointer>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fw {

QString FileShare::folder() { return AppFolders::temporary() + QStringLiteral("/share"); }

QString FileShare::write(const QByteArray& bytes, const QString& name) {
    // The file must land directly in the share folder: "receipt.pdf" passes, "../receipt.pdf" is
    // refused. A backslash is refused on every system, though only Windows separates folders with
    // it.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\') ||
        name.contains(QChar(0)))
        throw PlatformError(QStringLiteral("bad_name"), QStringLiteral("not a bare file name"));
    const QString dir = folder();
    if (!QDir().mkpath(dir)) throw PlatformError(QStringLiteral("share_failed"), QStringLiteral("no share folder"));
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = dir + u'/' + name;
    // A link planted under the name is replaced, never followed.
    const QFileInfo existing(path);
    if (existing.isSymLink() || existing.isDir()) {
        // isDir() follows links, so a link to a folder is told apart here and only the link itself
        // is removed, not what it points to.
        if (existing.isDir() && !existing.isSymLink()) QDir(path).removeRecursively();
        else QFile::remove(path);
    }
    // An ordinary file of the same name is replaced only at commit(), so a failed write leaves the
    // old one whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PlatformError(QStringLiteral("share_failed"), QStringLiteral("the file was not written"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// A bad name or a failed write reaches the awaiting caller as a PlatformError before anything is
// offered.
QCoro::Task<bool> FileShare::share(QByteArray bytes, QString name, QString mimeType, QString text) {
    const QString path = write(bytes, name);
    co_return co_await shareFile(path, std::move(mimeType), std::move(text));
}

bool FileShare::openFolder(const QString& filePath) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(filePath).absolutePath()));
}

namespace {
// The text for a paste into a message, the file for a paste into a file manager or a chat that takes files.
void putOnClipboard(const QString& text, const QString& path) {
    // Without a text the clipboard keeps what the user had on it; the file alone is not put there.
    if (text.isEmpty() || !QGuiApplication::clipboard()) return;
    auto* data = new QMimeData();
    data->setText(text);
    data->setUrls({QUrl::fromLocalFile(path)});
    // The clipboard takes ownership of data.
    QGuiApplication::clipboard()->setMimeData(data);
}

// "xdg-mime query default" names the desktop entry of the type's default program, or nothing. A system without
// the query cannot tell: the opener decides then.
QCoro::Task<bool> desktopHasProgram(QString mimeType) {
    QProcess process;
    auto run = qCoro(process);
    if (!co_await run.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType},
                            QIODevice::ReadOnly, std::chrono::milliseconds(2000)))
        co_return true;
    // A timeout, a crash or a non-zero exit code says nothing about programs, so each counts as
    // yes.
    if (!co_await run.waitForFinished(std::chrono::milliseconds(3000)) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        co_return true;
    // An entry name followed by a newline gives true; empty output or a bare newline gives false.
    co_return !process.readAllStandardOutput().trimmed().isEmpty();
}
}  // namespace

SystemFileShare::SystemFileShare(QString busAddress, std::function<bool(const QUrl&)> opener, ProgramCheck hasProgram)
    : busAddress_(std::move(busAddress)), opener_(std::move(opener)), hasProgram_(std::move(hasProgram)) {
    // Settled before opener_ gets its default, because the choice depends on whether the caller
    // passed an opener: with one, every type counts as having a program; without one, the desktop
    // is asked.
    if (!hasProgram_) {
        if (opener_) hasProgram_ = [](QString) -> QCoro::Task<bool> { co_return true; };
        else hasProgram_ = desktopHasProgram;
    }
    if (!opener_) opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

#if defined(Q_OS_LINUX)
namespace {
constexpr char kPortal[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";

// Turns the portal's D-Bus Response into a Qt signal a coroutine can await, and keeps the code to
// be read after it resumes.
class PortalResponse : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // In the portal's protocol 0 is success, 1 cancelled by the user and 2 ended some other way,
    // so the starting value reads as a failure.
    uint code = 2;
public slots:
    void response(uint response, const QVariantMap&) {
        code = response;
        emit done();
    }
signals:
    void done();
};

// The portal expects "x11:" and the window id in hexadecimal, so id 255 becomes "x11:ff". On other
// window systems the result is empty and the chooser gets no parent.
QString parentWindow() {
    QWindow* w = QGuiApplication::focusWindow();
    if (!w && !QGuiApplication::topLevelWindows().isEmpty()) w = QGuiApplication::topLevelWindows().first();
    if (w && QGuiApplication::platformName() == u"xcb") return QStringLiteral("x11:") + QString::number(w->winId(), 16);
    return {};
}

QDBusConnection busFor(const QString& address) {
    if (address.isEmpty()) return QDBusConnection::sessionBus();
    // Qt keeps connections by name and would return the earlier one for a name in use, whatever
    // the address, so each call takes a new number.
    static int n = 0;
    return QDBusConnection::connectToBus(address, QStringLiteral("kivora-share-%1").arg(++n));
}
}  // namespace

QCoro::Task<bool> SystemFileShare::shareFile(QString path, QString mimeType, QString text) {
    putOnClipboard(text, path);  // the chooser takes a file alone
    QDBusConnection bus = busFor(busAddress_);
    // The order matters: interface() can be null on a dead connection. A failed query counts as no
    // portal.
    const bool portal =
        bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(QString::fromLatin1(kPortal));
    if (!portal) {
        // The opener starts a launcher that answers yes whether or not a program takes the file.
        if (!co_await hasProgram_(mimeType) || !opener_(QUrl::fromLocalFile(path))) throw NoProgramError(path);
        co_return true;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw PlatformError(QStringLiteral("share_failed"), QStringLiteral("the file cannot be opened"));
    // The descriptor object holds a duplicate of fd, so ours can be closed at once.
    QDBusUnixFileDescriptor descriptor(fd);
    ::close(fd);

    // The request's object is known before the call, so its answer cannot come before we listen.
    const QString token = QStringLiteral("kivora") + QUuid::createUuid().toString(QUuid::Id128);
    // The portal builds the request path from the caller's unique bus name, without the colon and
    // with dots as underscores: ":1.42" becomes "1_42".
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString requestPath = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    PortalResponse answer;
    bus.connect(QString(), requestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                &answer, SLOT(response(uint, QVariantMap)));

    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kPortal), QString::fromLatin1(kPortalPath),
                                       QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
    // "ask" requests the chooser even where the type has a default program.
    call << parentWindow() << QVariant::fromValue(descriptor)
         << QVariantMap{{QStringLiteral("ask"), true}, {QStringLiteral("handle_token"), token}};
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    // This reply only accepts the request and names its object; the user's choice comes
    // separately, in the Response signal.
    QDBusPendingReply<QDBusObjectPath> reply = watcher;
    if (reply.isError()) throw PlatformError(QStringLiteral("share_failed"), reply.error().name());
    const QString handle = reply.value().path();
    // Older portals pick a path of their own, so that one is listened to as well.
    if (handle != requestPath)
        bus.connect(QString(), handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                    &answer, SLOT(response(uint, QVariantMap)));
    co_await qCoro(&answer, &PortalResponse::done);
    if (answer.code == 0) co_return true;
    if (answer.code == 1) co_return false;
    throw PlatformError(QStringLiteral("share_failed"), QStringLiteral("the chooser failed"));
}
#else
// Stand-in until the Windows share sheet: the file opened in its default program.
QCoro::Task<bool> SystemFileShare::shareFile(QString path, QString mimeType, QString text) {
    // There is no chooser to dismiss here, so the result is true or a NoProgramError, never false.
    putOnClipboard(text, path);
    if (!co_await hasProgram_(mimeType) || !opener_(QUrl::fromLocalFile(path))) throw NoProgramError(path);
    co_return true;
}
#endif

const Provider<std::shared_ptr<FileShare>> fileShareProvider("fileShareProvider",
                                                             [](Ref&) -> std::shared_ptr<FileShare> {
                                                                 return std::make_shared<SystemFileShare>();
                                                             });

}  // namespace fw

#if defined(Q_OS_LINUX)
#include "file_share.moc"
#endif
