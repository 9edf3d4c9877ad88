/*
 * Turns announced events, and the text fields of a sync push, into ordered sets of data keys.
 * SyncArrived::fromData parses such fields, merge joins two results, and the outcome reaches
 * keysFor as one alternative of DataEvent. keysFor starts from the event table's sets and adds
 * keys for single records. Nothing here keeps state between calls.
 */
#include "app/core/data/data_events.h"

#include "app/core/tables/product_tables.h"

namespace {

// Record keys are added after the base keys, debt before change, and the set keeps that order for
// the reload.
DataKeySet debtChangedKeys(const DataKeySet& base, const std::optional<QString>& debtId,
                           const std::optional<QString>& changeId) {
    DataKeySet keys = base;
    // An empty id (an entry that carries no debt) names nothing to reload.
    if (debtId && !debtId->isEmpty()) keys.add(DataKeys::debt(*debtId));
    if (changeId && !changeId->isEmpty()) keys.add(DataKeys::change(*changeId));
    return keys;
}

// Reads a comma-separated list in its own order without blanks, repeats or the "*" mark: "7,
// *,7,,9" gives 7 and 9. A missing field gives an empty list.
QStringList idsOf(const QMap<QString, QString>& data, const QString& key) {
    QStringList out;
    for (const QString& piece : data.value(key).split(u',')) {
        const QString id = piece.trimmed();
        if (id.isEmpty() || id == QStringLiteral("*") || out.contains(id)) continue;
        out.append(id);
    }
    return out;
}

// The text itself is not interpreted: "0" counts as present just as "1" does, and only a missing
// or blank field does not.
bool present(const QMap<QString, QString>& data, const QString& key) {
    return data.contains(key) && !data.value(key).trimmed().isEmpty();
}

// Works on its own copy of the first list, so neither input changes: {1, 2} with {2, 3} gives {1,
// 2, 3}.
QStringList unite(QStringList a, const QStringList& b) {
    for (const auto& id : b)
        if (!a.contains(id)) a.append(id);
    return a;
}

// Joins the lambdas' call operators into one visitor, from which std::visit picks by event type.
// There is no catch-all lambda, so a new DataEvent alternative does not compile until keysFor
// handles it.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

bool SyncArrived::isSync(const QMap<QString, QString>& data) {
    return data.value(QStringLiteral("type")) == QStringLiteral("sync");
}

SyncArrived SyncArrived::fromData(const QMap<QString, QString>& data) {
    SyncArrived s;
    s.debtIds = idsOf(data, QStringLiteral("debts"));
    s.changeIds = idsOf(data, QStringLiteral("change_requests"));
    // The star must be the whole value. In "*,7" idsOf drops it, and only debt 7 is named.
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
            [](const AppResumed&) { return EventKeys::appResumed(); },
            [](const BackOnline&) { return EventKeys::backOnline(); },
            [](const SyncArrived& s) {
                DataKeySet k;
                // Change ids alone also bring in the general debt keys. The steps below may
                // overlap, since the set ignores a key it already has.
                if (!s.debtIds.isEmpty() || !s.changeIds.isEmpty() || s.allDebts) k.addAll(EventKeys::syncDebts());
                if (s.allDebts) k.addAll(EventKeys::syncAllDebts());
                for (const auto& id : s.debtIds) k.add(DataKeys::debt(id));
                for (const auto& id : s.changeIds) k.add(DataKeys::change(id));
                if (s.friends) k.addAll(EventKeys::syncFriends());
                if (s.plan) k.addAll(EventKeys::syncPlan());
                if (s.notifications) k.addAll(EventKeys::syncNotifications());
                if (s.me) k.addAll(EventKeys::syncMe());
                return k;
            },
            [](const PushArrived& p) {
                DataKeySet k = EventKeys::pushArrived();
                // A push without a category is treated as one about debts, and the default branch
                // does the same for any category not named here.
                switch (p.category.value_or(NotificationCategory::debts)) {
                case NotificationCategory::friends: k.addAll(EventKeys::pushFriends()); break;
                case NotificationCategory::plan: k.addAll(EventKeys::pushPlan()); break;
                case NotificationCategory::account: k.addAll(EventKeys::pushAccount()); break;
                case NotificationCategory::announcements:
                case NotificationCategory::summaries: break;
                default: k.addAll(debtChangedKeys(EventKeys::pushDebts(), p.debtId, p.changeId)); break;
                }
                return k;
            },
            [](const NotificationsRead&) { return EventKeys::notificationsRead(); },
            [](const PreferencesChanged&) { return EventKeys::preferencesChanged(); },
            [](const PlanChanged&) { return EventKeys::planChanged(); },
            [](const FriendsChanged&) { return EventKeys::friendsChanged(); },
            [](const DebtChanged& d) { return debtChangedKeys(EventKeys::debtChanged(), d.debtId, d.changeId); },
        },
        event);
}
