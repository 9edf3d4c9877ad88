#pragma once
// The data events that parts announce to the data refresher, and which keys of the product's event table
// (app/core/tables) each reloads.
#include "app/core/data/data_key.h"
#include "app/core/data/notification_category.h"

#include <QMap>
#include <QString>
#include <optional>
#include <variant>

struct AppResumed {};
struct BackOnline {};
struct NotificationsRead {};
struct PreferencesChanged {};
struct PlanChanged {};
struct FriendsChanged {};

struct DebtChanged {
    std::optional<QString> debtId;
    std::optional<QString> changeId;
};

struct PushArrived {
    std::optional<NotificationCategory> category;
    std::optional<QString> debtId;
    std::optional<QString> changeId;
};

// Which data changed on the server, from a "sync" push or the pending-sync file.
struct SyncArrived {
    QStringList debtIds;  // ordered sets
    QStringList changeIds;
    bool allDebts = false;
    bool friends = false;
    bool plan = false;
    bool notifications = false;
    bool me = false;

    bool operator==(const SyncArrived&) const = default;

    static bool isSync(const QMap<QString, QString>& data);
    static SyncArrived fromData(const QMap<QString, QString>& data);
    // Id sets united (this event's first), flags OR-ed.
    SyncArrived merge(const SyncArrived& other) const;
};

using DataEvent = std::variant<AppResumed, BackOnline, SyncArrived, PushArrived, NotificationsRead, PreferencesChanged,
                               PlanChanged, FriendsChanged, DebtChanged>;

// The ordered keys of an event.
DataKeySet keysFor(const DataEvent& event);
