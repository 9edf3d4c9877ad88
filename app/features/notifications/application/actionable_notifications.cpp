/*
 * Turns the data map of a push message into a notification with buttons, and a button press back
 * into a request. firebaseBackgroundHandler sets the badge, then either saves a sync or calls
 * show(), which packs the whole map into the payload. A press reaches
 * notificationResponseInBackground, which decodes that payload and sends the answer through
 * answerWithStoredSession; when that gives false, showFailed puts a failure notice under the id
 * and tag of the same map. plugin() and deps() are shared by the whole process, so a replacement
 * has to be in place before work that reads them starts.
 */
#include "app/features/notifications/application/actionable_notifications.h"

#include "app/core/data/data_events.h"
#include "app/core/data/pending_sync.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/language_settings.h"
#include "app/core/network/api_client.h"
#include "app/core/network/stored_session.h"
#include "app/core/registry/background_work.h"
#include "app/features/notifications/application/app_icon_badge.h"
#include "app/features/notifications/data/notifications_repository.h"
#include "app/features/notifications/domain/push_message.h"
#include "app/features/notifications/domain/toast_plan.h"
#include "framework/async/detach.h"

namespace {

// A string gives its bare text, any other value its JSON form: 5 becomes "5", true "true" and null
// "null". get<std::string>() would throw on a value that is not a string, hence the type check.
QString textOf(const nlohmann::ordered_json& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// Values are written as JSON strings whatever type they had in the message: a number 5 that textOf
// turned into text goes out in quotes, and decode() reads it back as the same text. An empty map
// gives "{}".
QString jsonOf(const QMap<QString, QString>& data) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto it = data.begin(); it != data.end(); ++it) out[it.key().toStdString()] = it.value().toStdString();
    return QString::fromStdString(out.dump());
}

// A key stored with an empty text counts as present, so a value_or after this call falls back for
// an absent key alone.
std::optional<QString> valueOf(const QMap<QString, QString>& data, const char* key) {
    const auto it = data.find(QString::fromLatin1(key));
    return it == data.end() ? std::nullopt : std::optional(*it);
}

// Fills what show() and showFailed() have in common and leaves title, body, payload and buttons to
// them. Both need the id and tag from here: equal data gives equal ones, which ties the failure
// notice to the notification it follows.
LocalNotification notificationOf(const QMap<QString, QString>& data, const AppLocalizations& messages) {
    LocalNotification n;
    n.id = ActionableNotifications::_idFor(data);
    n.channelId = valueOf(data, "channel_id").value_or(QStringLiteral("requests_v2"));
    n.channelName = ActionableNotifications::_channelName(n.channelId, messages);
    n.tag = valueOf(data, "tag");
    return n;
}

bool isAnswer(const QString& action) { return action == u"accept" || action == u"reject" || action == u"decline"; }

}  // namespace

QDebug operator<<(QDebug out, const PushButton& b) {
    QDebugStateSaver saver(out);
    out.nospace() << "PushButton(id: " << b.id << ", label: " << b.label << ", opensApp: " << b.opensApp << ')';
    return out;
}

// Any other word, like the single empty one that a missing "actions" splits into, adds no button.
// With the lock off, "accept,foo,view" gives accept with opensApp false and view with opensApp
// true. With the lock on, accept has opensApp true as well, so the answer goes through the app
// instead of the background.
QList<PushButton> pushButtons(const QMap<QString, QString>& data, const AppLocalizations& m, bool lockOn) {
    QList<PushButton> out;
    for (const QString& word : data.value(QStringLiteral("actions")).split(u',')) {
        if (word == u"view") out.append({word, m.notificationsTexts().notifActionView(), true});
        else if (word == u"accept") out.append({word, m.receiptsTexts().actionAccept(), lockOn});
        else if (word == u"reject") out.append({word, m.entriesTexts().actionReject(), lockOn});
        else if (word == u"decline") out.append({word, m.receiptsTexts().actionDecline(), lockOn});
    }
    return out;
}

ActionableDeps ActionableDeps::system() {
    StoredSessionDeps session = StoredSessionDeps::system();
    return {session.openPrefs, session.secureStorage, [] { return storedSessionClient(); }};
}

// Built on the first call and returned by reference, so assigning to the result swaps the facility
// for later callers. show() and showFailed() copy the pointer first and so stay with one facility
// across their awaits.
std::shared_ptr<LocalNotifications>& ActionableNotifications::plugin() {
    static std::shared_ptr<LocalNotifications> facility = std::make_shared<NoLocalNotifications>();
    return facility;
}

ActionableDeps& ActionableNotifications::deps() {
    static ActionableDeps deps = ActionableDeps::system();
    return deps;
}

QMap<QString, QString> ActionableNotifications::decode(const std::optional<QString>& payload) {
    QMap<QString, QString> out;
    if (!payload || payload->isEmpty()) return out;
    // With exceptions turned off, a text that does not parse comes back as a discarded value,
    // which the next check turns into the empty map.
    const auto json = nlohmann::ordered_json::parse(payload->toStdString(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return out;
    for (const auto& [key, value] : json.items()) out.insert(QString::fromStdString(key), textOf(value));
    return out;
}

int ActionableNotifications::_idFor(const QMap<QString, QString>& data) {
    return toastIdFor(valueOf(data, "tag").value_or(valueOf(data, "notification_id").value_or(QString())));
}

QString ActionableNotifications::_channelName(const QString& channelId, const AppLocalizations& messages) {
    const QList<AndroidChannelSpec> channels = androidChannelSpecs(messages);
    for (const AndroidChannelSpec& c : channels)
        if (c.id == channelId) return c.name;
    return channelName(messages, NotificationCategory::debts);
}

QCoro::Task<std::shared_ptr<const AppLocalizations>> ActionableNotifications::_storedL10n() {
    // Stands when openPrefs gives null as well as when it throws, so a failed read costs the
    // reader's language but not the notification.
    AppLanguage language = AppLanguage::ckb;
    try {
        if (auto prefs = co_await deps().openPrefs()) language = readStoredLanguage(*prefs);
    } catch (...) {
        qDebug().noquote() << "[kivora.push] stored language unreadable:" << fw::describe(std::current_exception());
    }
    co_return lookupAppLocalizations(languageCode(language));
}

QCoro::Task<bool> ActionableNotifications::_lockOn() {
    try {
        co_return (co_await deps().secureStorage->read(kAppLockRecordKey)).has_value();
    } catch (...) {
        qDebug().noquote() << "[kivora.push] lock record unreadable:" << fw::describe(std::current_exception());
    }
    // Reached only after a failed read. Taking the lock as on is the cautious side: pushButtons
    // then makes the answers open the app.
    co_return true;
}

QCoro::Task<void> ActionableNotifications::show(QMap<QString, QString> data) {
    auto facility = plugin();
    co_await facility->prepare();
    const auto messages = co_await _storedL10n();
    const bool lockOn = co_await _lockOn();
    LocalNotification n = notificationOf(data, *messages);
    n.title = data.value(QStringLiteral("title"));
    n.body = data.value(QStringLiteral("body"));
    // The whole map travels with the notification, because the press is handled later from the
    // payload alone: notification_id is read from it then.
    n.payload = jsonOf(data);
    n.actions = pushButtons(data, *messages, lockOn);
    co_await facility->show(std::move(n));
}

QCoro::Task<void> ActionableNotifications::showFailed(QMap<QString, QString> data) {
    auto facility = plugin();
    co_await facility->prepare();
    const auto messages = co_await _storedL10n();
    LocalNotification n = notificationOf(data, *messages);
    n.title = messages->notificationsTexts().notifActionFailedTitle();
    n.body = messages->notificationsTexts().notifActionFailedBody();
    // data is this coroutine's own copy, so the caller's map keeps its buttons. Emptying "actions"
    // keeps the payload in step with n.actions, which is left empty here.
    data.insert(QStringLiteral("actions"), QString());
    n.payload = jsonOf(data);
    co_await facility->show(std::move(n));
}

QCoro::Task<bool> answerWithStoredSession(std::optional<QString> notificationId, QString action) {
    if (!notificationId) co_return false;
    std::shared_ptr<HttpClient> http;
    try {
        http = co_await ActionableNotifications::deps().storedClient();
    } catch (...) {
        qDebug().noquote() << "[kivora.push] stored session unreadable:" << fw::describe(std::current_exception());
        co_return false;
    }
    if (!http) co_return false;
    // The handler notes the failure in a flag instead of returning, so that the client is closed
    // after a failed answer too. The repository lives inside the try block and is gone before
    // close() runs.
    bool sent = true;
    try {
        NotificationsRepository repo(std::make_shared<ApiClient>(http));
        co_await repo.answer(*notificationId, action);
    } catch (...) {
        qDebug().noquote() << "[kivora.push] answer not sent:" << fw::describe(std::current_exception());
        sent = false;
    }
    http->close();
    co_return sent;
}

QCoro::Task<void> notificationResponseInBackground(LocalNotificationResponse response) {
    // A press that names no button gives the empty text, which isAnswer turns away just as it does
    // "view".
    const QString action = response.actionId.value_or(QString());
    if (!isAnswer(action)) co_return;
    const QMap<QString, QString> data = ActionableNotifications::decode(response.payload);
    // A payload that cannot be decoded gives an empty map and so no notification_id: no request is
    // sent, and the failure notice is still shown.
    if (!co_await answerWithStoredSession(valueOf(data, "notification_id"), action))
        co_await ActionableNotifications::showFailed(data);
}

QCoro::Task<void> firebaseBackgroundHandler(PushServiceMessage message) {
    QMap<QString, QString> data;
    if (message.data.is_object())
        for (const auto& [key, value] : message.data.items()) data.insert(QString::fromStdString(key), textOf(value));
    try {
        co_await setBadgeFromPush(data);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("App icon badge not set: ") + fw::describe(std::current_exception());
    }
    // A sync message is saved and not shown, even if it carries "actions". The other branch leaves
    // out a message the system shows itself, which would otherwise appear twice, and one without
    // buttons.
    if (SyncArrived::isSync(data)) {
        try {
            co_await PendingSync::save(data);
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Pending sync not saved: ") + fw::describe(std::current_exception());
        }
    } else if (!message.hasNotification && !data.value(QStringLiteral("actions")).isEmpty()) {
        try {
            co_await ActionableNotifications::show(data);
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Notification with buttons not shown: ") +
                                      fw::describe(std::current_exception());
        }
    }
}
