#pragma once
// Notifications with answer buttons that the app shows itself for data-only push messages, the answer given in
// the background with the stored session, and the push service's background handler. They run in the app or in a
// background worker without the container, sharing only the preferences, secure storage and the pending-sync
// file. This build never starts a push back end, so none of it is registered here.
#include "app/core/network/http_client.h"
#include "app/core/storage/app_prefs.h"
#include "app/features/notifications/application/push_coordinator.h"
#include "framework/platform/secure_storage.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

class AppLocalizations;

struct PushButton {
    QString id;  // "view", "accept", "reject" or "decline"
    QString label;
    bool opensApp = false;  // brings the app forward instead of answering in the background
    bool operator==(const PushButton&) const = default;
};
QDebug operator<<(QDebug out, const PushButton& button);

// The buttons of data "actions": its comma-separated words in order, each exactly one of the four (no trimming).
QList<PushButton> pushButtons(const QMap<QString, QString>& data, const AppLocalizations& messages, bool lockOn);

// One notification as the local facility shows it.
struct LocalNotification {
    int id = 0;
    QString title;
    QString body;
    QString payload;
    QString channelId;
    QString channelName;
    std::optional<QString> tag;
    QList<PushButton> actions;
};

// The platform's local notifications with channels, tags, payloads and buttons.
class LocalNotifications {
public:
    using Unsubscribe = std::function<void()>;
    virtual ~LocalNotifications() = default;
    virtual QCoro::Task<void> prepare() = 0;
    virtual QCoro::Task<void> show(LocalNotification notification) = 0;
    virtual QCoro::Task<void> cancelAll() = 0;
    virtual Unsubscribe responses(std::function<void(LocalNotificationResponse)> onResponse) = 0;
    virtual QCoro::Task<std::optional<LocalNotificationResponse>> launchResponse() = 0;
};

// Stand-in: this platform has no local notifications with buttons; nothing shows, no response comes.
class NoLocalNotifications : public LocalNotifications {
public:
    QCoro::Task<void> prepare() override { co_return; }
    QCoro::Task<void> show(LocalNotification) override { co_return; }
    QCoro::Task<void> cancelAll() override { co_return; }
    Unsubscribe responses(std::function<void(LocalNotificationResponse)>) override {
        return [] {};
    }
    QCoro::Task<std::optional<LocalNotificationResponse>> launchResponse() override { co_return std::nullopt; }
};

// What the background work reads; system() is the app's own (tests replace it).
struct ActionableDeps {
    std::function<QCoro::Task<std::shared_ptr<AppPrefs>>()> openPrefs;
    std::shared_ptr<fw::SecureStorage> secureStorage;
    // None when no token is stored.
    std::function<QCoro::Task<std::shared_ptr<HttpClient>>()> storedClient;
    static ActionableDeps system();
};

struct ActionableNotifications {
    // The one facility, and what the work reads; both replaceable.
    static std::shared_ptr<LocalNotifications>& plugin();
    static ActionableDeps& deps();

    static LocalNotifications::Unsubscribe responses(std::function<void(LocalNotificationResponse)> onResponse) {
        return plugin()->responses(std::move(onResponse));
    }
    static QCoro::Task<std::optional<LocalNotificationResponse>> launchResponse() { return plugin()->launchResponse(); }
    static QCoro::Task<void> show(QMap<QString, QString> data);
    // "Couldn't answer" in place of the answered one, without buttons.
    static QCoro::Task<void> showFailed(QMap<QString, QString> data);
    // A JSON object's keys and values as texts; none, empty, malformed or any other JSON gives the empty map.
    static QMap<QString, QString> decode(const std::optional<QString>& payload);

    // Data "tag", else "notification_id", else "": the same always gives the same id.
    static int _idFor(const QMap<QString, QString>& data);
    // The channel's name, "Debts" for an id not in the list.
    static QString _channelName(const QString& channelId, const AppLocalizations& messages);
    // The catalog of the stored language; Kurdish when absent or unreadable.
    static QCoro::Task<std::shared_ptr<const AppLocalizations>> _storedL10n();
    // On when a lock record is stored, and when it cannot be read.
    static QCoro::Task<bool> _lockOn();
};

// POST "/notifications/{id}/actions" with the stored session; false without an id, a token or on any failure.
QCoro::Task<bool> answerWithStoredSession(std::optional<QString> notificationId, QString action);
// A button pressed while the app is not in the foreground: only the three answers act here.
QCoro::Task<void> notificationResponseInBackground(LocalNotificationResponse response);

// A message of the push service as it reaches the background handler.
struct PushServiceMessage {
    bool hasNotification = false;  // the system shows it
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
};
// Every step runs, each failure logged with its own prefix: the badge, a stored sync, a notification with buttons.
QCoro::Task<void> firebaseBackgroundHandler(PushServiceMessage message);
