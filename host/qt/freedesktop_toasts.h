#pragma once
// Toasts on a Linux desktop: the org.freedesktop.Notifications service on the session bus (or a given bus).
// Only the service's own signals count: a click is taken from its current owner and for an id it showed.
#include "host/core/toasts.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <optional>

class QDBusMessage;

class FreedesktopToasts : public QObject, public host::ToastShell {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static constexpr std::chrono::milliseconds kCallLimit{1000};

    // Without a bus, the session bus, reached only at the first initialization (a second start that hands over to
    // the running one never touches it).
    explicit FreedesktopToasts(std::optional<QDBusConnection> bus = std::nullopt, QObject* parent = nullptr);
    ~FreedesktopToasts() override;

    std::string Initialize(const host::ToastIdentity& identity, host::ToastActivated onActivated) override;
    std::string Show(const host::ToastContent& toast) override;
    std::string Withdraw() override;

private slots:
    void actionInvoked(const QDBusMessage& message);
    void notificationClosed(const QDBusMessage& message);

private:
    bool fromService(const QDBusMessage& message) const;
    QString currentOwner() const;

    QDBusConnection& bus();

    std::optional<QDBusConnection> bus_;
    bool ready_ = false;
    bool connected_ = false;
    QStringList capabilities_;
    QString displayName_;
    QString owner_;  // the unique name that answered
    host::ToastActivated onActivated_;
    QHash<qint64, uint> serverIdOf_;  // toast id -> the service's id
    QHash<uint, QString> payloadOf_;  // the service's id -> payload, while shown
};
