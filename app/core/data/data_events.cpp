#include "app/core/data/data_events.h"

namespace {

const DataKeySet& badges() {
    static const DataKeySet keys{"pendingActions", "requestBadge", "unreadCount"};
    return keys;
}

const DataKeySet& debtWide() {
    static const DataKeySet keys{"dashboard",   "analytics",       "debtsList",     "pendingActions", "allActivity",
                                 "changeRequestLists", "receipts", "friendSummaries", "friendDebts",   "friendsList",
                                 "wizardFriends", "plan",          "reports",       "customers"};
    return keys;
}

const DataKeySet& friendWide() {
    static const DataKeySet keys{"friendsList",  "friendRequests", "requestBadge", "blockedUsers",
                                 "userProfiles", "wizardFriends",  "plan",         "pendingActions",
                                 "dashboard",    "analytics",      "friendSummaries", "friendDebts",
                                 "debtsList",    "openDebts",      "reports",      "customers"};
    return keys;
}

const DataKeySet& preferencesKeys() {
    static const DataKeySet keys{"dashboard",   "analytics",       "homeBanners",     "debtsList",  "allActivity",
                                 "notificationsList", "openDebts", "changeRequestLists", "receipts", "friendSummaries",
                                 "friendDebts", "friendsList",     "userProfiles",    "plan",       "reports",
                                 "customers"};
    return keys;
}

DataKeySet planKeys() { return {"plan", "dashboard"}; }

DataKeySet debtChangedKeys(const std::optional<QString>& debtId, const std::optional<QString>& changeId) {
    DataKeySet keys = debtWide();
    if (debtId) keys.add(DataKey::debt(*debtId));
    if (changeId) keys.add(DataKey::change(*changeId));
    return keys;
}

QStringList idsOf(const QMap<QString, QString>& data, const QString& key) {
    QStringList out;
    for (const QString& piece : data.value(key).split(u',')) {
        const QString id = piece.trimmed();
        if (id.isEmpty() || id == QStringLiteral("*") || out.contains(id)) continue;
        out.append(id);
    }
    return out;
}

bool present(const QMap<QString, QString>& data, const QString& key) {
    return data.contains(key) && !data.value(key).trimmed().isEmpty();
}

QStringList unite(QStringList a, const QStringList& b) {
    for (const auto& id : b)
        if (!a.contains(id)) a.append(id);
    return a;
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

bool SyncArrived::isSync(const QMap<QString, QString>& data) { return data.value(QStringLiteral("type")) == QStringLiteral("sync"); }

SyncArrived SyncArrived::fromData(const QMap<QString, QString>& data) {
    SyncArrived s;
    s.debtIds = idsOf(data, QStringLiteral("debts"));
    s.changeIds = idsOf(data, QStringLiteral("change_requests"));
    s.allDebts = data.value(QStringLiteral("debts")).trimmed() == QStringLiteral("*");
    s.friends = present(data, QStringLiteral("friends"));
    s.plan = present(data, QStringLiteral("plan"));
    s.notifications = present(data, QStringLiteral("notifications"));
    s.me = present(data, QStringLiteral("me"));
    return s;
}

SyncArrived SyncArrived::merge(const SyncArrived& other) const {
    SyncArrived s;
    s.debtIds = unite(debtIds, other.debtIds);
    s.changeIds = unite(changeIds, other.changeIds);
    s.allDebts = allDebts || other.allDebts;
    s.friends = friends || other.friends;
    s.plan = plan || other.plan;
    s.notifications = notifications || other.notifications;
    s.me = me || other.me;
    return s;
}

DataKeySet keysFor(const DataEvent& event) {
    return std::visit(
        Overloaded{
            [](const AppResumed&) {
                DataKeySet k = badges();
                k.add("me");
                return k;
            },
            [](const BackOnline&) {
                DataKeySet k = badges();
                k.add("me");
                return k;
            },
            [](const SyncArrived& s) {
                DataKeySet k;
                if (!s.debtIds.isEmpty() || !s.changeIds.isEmpty() || s.allDebts) k.addAll(debtWide());
                if (s.allDebts) k.add("openDebts");
                for (const auto& id : s.debtIds) k.add(DataKey::debt(id));
                for (const auto& id : s.changeIds) k.add(DataKey::change(id));
                if (s.friends) k.addAll(friendWide());
                if (s.plan) {
                    k.add("plan");
                    k.add("dashboard");
                }
                if (s.notifications) {
                    k.add("notificationsList");
                    k.add("unreadCount");
                }
                if (s.me) {
                    k.add("me");
                    k.add("homeBanners");
                }
                return k;
            },
            [](const PushArrived& p) {
                DataKeySet k{"notificationsList", "unreadCount"};
                switch (p.category.value_or(NotificationCategory::debts)) {
                    case NotificationCategory::friends: k.addAll(friendWide()); break;
                    case NotificationCategory::plan: k.addAll(planKeys()); break;
                    case NotificationCategory::account: k.add("me"); break;
                    case NotificationCategory::announcements:
                    case NotificationCategory::summaries: break;
                    default: k.addAll(debtChangedKeys(p.debtId, p.changeId)); break;
                }
                return k;
            },
            [](const NotificationsRead&) { return DataKeySet{"unreadCount"}; },
            [](const PreferencesChanged&) { return preferencesKeys(); },
            [](const PlanChanged&) { return planKeys(); },
            [](const FriendsChanged&) { return friendWide(); },
            [](const DebtChanged& d) { return debtChangedKeys(d.debtId, d.changeId); },
        },
        event);
}
