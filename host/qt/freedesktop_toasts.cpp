/*
 * Shows toasts through blocking D-Bus calls and turns the service's click signals back into the
 * payloads they were shown with. Initialize must succeed first: it learns the capabilities and the
 * service's unique name and subscribes to the signals. Show then records each toast in two maps,
 * from toast id to service id and from service id to payload. Clicks are looked up there, and
 * closing or withdrawing a toast removes its entries.
 */
#include "host/qt/freedesktop_toasts.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace {
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Callers also come here for a normal reply without arguments, which gets the second text.
std::string failureOf(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage)
        return (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
    return "no reply from " + kInterface.toStdString();
}

// What a service that reads the body as markup must see for plain text.
QString markupEscaped(const QString& text) {
    // A single pass over the source, so the ampersands of the entities it adds are not escaped
    // again.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&') out += QStringLiteral("&amp;");
        else if (c == u'<') out += QStringLiteral("&lt;");
        else if (c == u'>') out += QStringLiteral("&gt;");
        else out += c;
    }
    return out;
}
}  // namespace

FreedesktopToasts::FreedesktopToasts(std::optional<QDBusConnection> bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

QDBusConnection& FreedesktopToasts::bus() {
    if (!bus_) bus_ = QDBusConnection::sessionBus();
    return *bus_;
}

FreedesktopToasts::~FreedesktopToasts() {
    // Tests bus_ itself, since calling bus() here could open the session bus just to leave it.
    if (connected_ && bus_) {
        bus_->disconnect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                         SLOT(actionInvoked(QDBusMessage)));
        bus_->disconnect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                         SLOT(notificationClosed(QDBusMessage)));
    }
}

// Empty when the bus was never opened or nobody owns the name; fromService then refuses every
// signal.
QString FreedesktopToasts::currentOwner() const {
    if (!bus_ || !bus_->interface()) return {};
    const QDBusReply<QString> owner = bus_->interface()->serviceOwner(kService);
    return owner.isValid() ? owner.value() : QString();
}

std::string FreedesktopToasts::Initialize(const host::ToastIdentity& identity, host::ToastActivated onActivated) {
    // A repeated call succeeds but keeps the first identity and callback. After a failure ready_
    // is still false, so a later call tries again.
    if (ready_) return {};
    if (!bus().isConnected()) return "no session bus";
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    const QDBusMessage reply = bus().call(call, QDBus::Block, int(kCallLimit.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return failureOf(reply);
    capabilities_ = reply.arguments().first().toStringList();
    owner_ = reply.service().isEmpty() ? currentOwner() : reply.service();
    displayName_ = QString::fromStdU16String(identity.displayName);
    onActivated_ = std::move(onActivated);
    // A failed subscription does not fail the initialization: toasts can still be shown.
    connected_ = bus().connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                               SLOT(actionInvoked(QDBusMessage))) &&
                 bus().connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                               SLOT(notificationClosed(QDBusMessage)));
    ready_ = true;
    return {};
}

std::string FreedesktopToasts::Show(const host::ToastContent& toast) {
    if (!ready_) return "not initialized";
    const QString body = QString::fromStdU16String(toast.body);
    QStringList actions;
    // Actions go as pairs of key and label; actionInvoked accepts just this "default" key.
    if (capabilities_.contains(QStringLiteral("actions"))) actions << QStringLiteral("default") << displayName_;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The casts fix the D-Bus argument types, which the service checks. A replaced id of 0 asks
    // for a new toast, a known one updates it in place; -1 leaves the display time to the service.
    call << displayName_ << uint(serverIdOf_.value(toast.id, 0)) << QString() << QString::fromStdU16String(toast.title)
         << (capabilities_.contains(QStringLiteral("body-markup")) ? markupEscaped(body) : body) << actions
         << QVariantMap() << int(-1);
    const QDBusMessage reply = bus().call(call, QDBus::Block, int(kCallLimit.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return failureOf(reply);
    const uint id = reply.arguments().first().toUInt();
    if (!reply.service().isEmpty()) owner_ = reply.service();  // the service may have been started again
    // If toast 5 was shown as 12 and the service now answers 15, the payload of 12 goes, so a late
    // click on 12 finds nothing.
    if (const auto old = serverIdOf_.constFind(toast.id); old != serverIdOf_.constEnd() && *old != id)
        payloadOf_.remove(*old);
    serverIdOf_.insert(toast.id, id);
    payloadOf_.insert(id, QString::fromStdU16String(toast.payload));
    return {};
}

std::string FreedesktopToasts::Withdraw() {
    if (!ready_) return {};
    for (auto it = payloadOf_.constBegin(); it != payloadOf_.constEnd(); ++it) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
        call << it.key();
        // No reply is awaited, so a slow service cannot hold up the withdrawal.
        bus().call(call, QDBus::NoBlock);
    }
    payloadOf_.clear();
    serverIdOf_.clear();
    return {};
}

bool FreedesktopToasts::fromService(const QDBusMessage& message) const {
    // A signal carries its sender's unique name, not kService, hence the comparison with owner_.
    return !owner_.isEmpty() && message.service() == owner_ && message.path() == kPath;
}

void FreedesktopToasts::actionInvoked(const QDBusMessage& message) {
    if (!fromService(message) || message.arguments().size() < 2) return;
    const uint id = message.arguments().at(0).toUInt();
    if (message.arguments().at(1).toString() != u"default") return;
    const auto it = payloadOf_.constFind(id);
    // The service may announce other programs' toasts too; their ids, and those already closed or
    // withdrawn, have no payload here.
    if (it == payloadOf_.constEnd()) return;
    if (onActivated_) onActivated_(it->toStdU16String());
}

void FreedesktopToasts::notificationClosed(const QDBusMessage& message) {
    if (!fromService(message) || message.arguments().isEmpty()) return;
    const uint id = message.arguments().at(0).toUInt();
    payloadOf_.remove(id);
    // The map is keyed by toast id, so the service's id has to be searched for. Once it is erased,
    // the next Show of that toast sends 0 and makes a new one.
    for (auto it = serverIdOf_.begin(); it != serverIdOf_.end();)
        it = it.value() == id ? serverIdOf_.erase(it) : std::next(it);
}
