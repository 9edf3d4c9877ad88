#pragma once
// Symbols of the icon font for the notification categories and the feed's buttons and empty views.
#include "app/core/data/notification_category.h"

#include <QString>
#include <optional>

namespace notification_glyphs {
inline QString of(char32_t code) { return QString::fromUcs4(&code, 1); }
inline constexpr char32_t friends = 0xF000E;        // account-multiple
inline constexpr char32_t debts = 0xF0116;          // cash-multiple
inline constexpr char32_t entries = 0xF0114;        // cash
inline constexpr char32_t changes = 0xF03EB;        // pencil
inline constexpr char32_t reminders = 0xF0020;      // alarm
inline constexpr char32_t plan = 0xF01A5;           // crown
inline constexpr char32_t account = 0xF0009;        // account-circle
inline constexpr char32_t announcements = 0xF00E6;  // bullhorn
inline constexpr char32_t summaries = 0xF0128;      // chart-bar
inline constexpr char32_t none = 0xF009A;           // bell
inline constexpr char32_t markAll = 0xF012C;        // check-all
inline constexpr char32_t settings = 0xF0493;       // cog
inline constexpr char32_t caughtUp = 0xF009C;       // bell-outline
inline constexpr char32_t noMatch = 0xF0233;        // filter-outline
inline constexpr char32_t forward = 0xF0142;        // chevron-right, mirrored right to left
inline constexpr char32_t close = 0xF0156;          // close

inline char32_t codeOf(std::optional<NotificationCategory> c) {
    if (!c) return none;
    switch (*c) {
        case NotificationCategory::friends: return friends;
        case NotificationCategory::debts: return debts;
        case NotificationCategory::entries: return entries;
        case NotificationCategory::changes: return changes;
        case NotificationCategory::reminders: return reminders;
        case NotificationCategory::plan: return plan;
        case NotificationCategory::account: return account;
        case NotificationCategory::announcements: return announcements;
        case NotificationCategory::summaries: return summaries;
    }
    return none;
}
}  // namespace notification_glyphs

// The glyph of a category (one for none).
inline QString categoryIcon(std::optional<NotificationCategory> c) { return notification_glyphs::of(notification_glyphs::codeOf(c)); }

// Which colour pair a category's badge takes: "amber" (reminders), "tertiary" (plan), else "primary" (the primary
// container pair, falling back to primary and on-primary). CategoryIcon.qml picks the theme's colours by it.
inline QString categoryColors(std::optional<NotificationCategory> c) {
    if (c == NotificationCategory::reminders) return QStringLiteral("amber");
    if (c == NotificationCategory::plan) return QStringLiteral("tertiary");
    return QStringLiteral("primary");
}
