#pragma once
// The nine categories of notifications, in this order (the filter chips and the settings rows follow it); the wire
// word is the value's own name.
#include "app/core/records/record_fields.h"

#include <QString>
#include <optional>

// clang-format off
#define KV_NOTIFICATION_CATEGORY(X, E)                                                                     \
    X(E, friends, "friends") X(E, debts, "debts") X(E, entries, "entries") X(E, changes, "changes")     \
    X(E, reminders, "reminders") X(E, plan, "plan") X(E, account, "account")                            \
    X(E, announcements, "announcements") X(E, summaries, "summaries")
// clang-format on
KV_WIRE_ENUM(NotificationCategory, KV_NOTIFICATION_CATEGORY)

// The category whose word equals the text exactly; none for any other text.
inline std::optional<NotificationCategory> notificationCategoryOf(const QString& word) {
    for (const auto& pair : kNotificationCategoryWords)
        if (word == QLatin1String(pair.wire)) return pair.value;
    return std::nullopt;
}
inline QString categoryWord(NotificationCategory c) { return QString::fromLatin1(wireWordOf(c)); }
