#pragma once
// How a notification category shows: its symbol of the icon font and its badge's colours.
#include "app/core/data/notification_category.h"
#include "app/core/theme/generated/icon.h"

#include <QString>
#include <optional>

inline Icon::Name categoryIconName(std::optional<NotificationCategory> c) {
    if (!c) return Icon::Bell;
    switch (*c) {
    case NotificationCategory::friends: return Icon::AccountMultiple;
    case NotificationCategory::debts: return Icon::CashMultiple;
    case NotificationCategory::entries: return Icon::Cash;
    case NotificationCategory::changes: return Icon::Pencil;
    case NotificationCategory::reminders: return Icon::Alarm;
    case NotificationCategory::plan: return Icon::Crown;
    case NotificationCategory::account: return Icon::AccountCircle;
    case NotificationCategory::announcements: return Icon::Bullhorn;
    case NotificationCategory::summaries: return Icon::ChartBar;
    }
    return Icon::Bell;
}

// The glyph of a category (one for none).
inline QString categoryIcon(std::optional<NotificationCategory> c) { return Icon::text(categoryIconName(c)); }

// Which colour pair a category's badge takes: "amber" (reminders), "tertiary" (plan), else "primary" (the primary
// container pair, falling back to primary and on-primary). CategoryIcon.qml picks the theme's colours by it.
inline QString categoryColors(std::optional<NotificationCategory> c) {
    if (c == NotificationCategory::reminders) return QStringLiteral("amber");
    if (c == NotificationCategory::plan) return QStringLiteral("tertiary");
    return QStringLiteral("primary");
}
