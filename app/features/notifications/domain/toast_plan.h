#pragma once
// The desktop poller's decisions, pure: the per-user watermark of what was already dealt with, which new
// notifications become toasts, quiet hours, and the toast's id and payload.
#include "app/core/records/notification_models.h"
#include "framework/platform/instant.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <optional>

struct SeenNotifications {
    std::optional<fw::Instant> at;  // creation instant of the newest one dealt with; none before the first baseline
    QSet<QString> ids;              // those created exactly at `at`

    bool operator==(const SeenNotifications&) const = default;

    // {"at": UTC with milliseconds (microseconds when not zero) or null, "ids": sorted}. Keys in that order.
    QString toStored() const;
    // Anything unreadable gives the empty watermark; an unreadable "at" reads as none.
    static SeenNotifications fromStored(const std::optional<QString>& text);

    bool isNew(const AppNotification& n) const;
    // Moved past the notifications.
    SeenNotifications after(const QList<AppNotification>& notifications) const;
};

struct ToastPlan {
    QList<AppNotification> toasts;  // oldest first, at most three
    SeenNotifications seen;
};

inline constexpr int kMaxToasts = 3;

// `now` is the device's local time of day; only its hour and minute count.
bool inQuietHours(const QuietHours& quiet, QTime now);
ToastPlan planToasts(const QList<AppNotification>& notifications, QTime now, const SeenNotifications& seen,
                     const NotificationSettings& settings);

// The lowest 31 bits of a hash of the UTF-8 text that is the same in every run and process.
int toastIdFor(const QString& id);
// {"id": id, "route": route or null}, compact.
QString toastPayload(const QString& id, const std::optional<QString>& route);
