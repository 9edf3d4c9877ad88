#pragma once
// The server's notification records and the user's notification preferences (the entity store keeps the
// notifications beside the debt records).
#include "app/core/data/notification_category.h"
#include "app/core/records/friend_models.h"
#include "app/core/records/record_fields.h"

#include <QMap>
#include <QString>
#include <optional>

// A map of category words to flags: every value must be a JSON bool.
template <>
struct rec::Codec<QMap<QString, bool>> {
    static std::optional<QMap<QString, bool>> readOpt(const JsonReader& r, std::string_view k);
    static json write(const QMap<QString, bool>& v);
};

// One notification of the user's feed; unread while readAt is none. type, subject and data are only carried.
struct AppNotification {
    QString id;
    QString type;
    std::optional<NotificationCategory> category;
    QString title;
    QString body;
    std::optional<PublicUser> actor;
    RawObject subject{{nlohmann::ordered_json::object()}};
    std::optional<QString> route;
    RawObject data{{nlohmann::ordered_json::object()}};
    std::optional<fw::Instant> readAt;
    fw::Instant createdAt;

    bool isUnread() const { return !readAt.has_value(); }

    KV_RECORD(AppNotification)
};

struct UnreadCount {
    qint64 total = 0;
    QMap<QString, qint64> byCategory;

    KV_RECORD(UnreadCount)
};

struct QuietHours {
    bool enabled = false;
    QString start = QStringLiteral("22:00");
    QString end = QStringLiteral("08:00");

    KV_RECORD(QuietHours)
};

struct NotificationSettings {
    QMap<QString, bool> push;
    qint64 reminderHour = 10;
    QuietHours quietHours;
    bool hideAmountsInPush = false;
    bool monthlySummary = true;
    bool shopDailySummary = false;
    qint64 shopDailySummaryHour = 21;

    // The stored flag of the category; a category the user never touched is on.
    bool pushEnabled(NotificationCategory category) const;
    // A copy whose push map holds the category's word set to enabled.
    NotificationSettings withPush(NotificationCategory category, bool enabled) const;

    KV_RECORD(NotificationSettings)
};
