/*
 * Holds the field tables of the notification records and the codec for maps of words to flags,
 * which the push preferences use. pushEnabled and withPush both go through categoryWord, so a flag
 * set by one is found by the other.
 */
#include "app/core/records/notification_models.h"

// None means no object was found under the key, while an empty object gives an empty map. Words
// are not checked against the known categories, so unfamiliar ones are kept and written back.
std::optional<QMap<QString, bool>> rec::Codec<QMap<QString, bool>>::readOpt(const JsonReader& r, std::string_view k) {
    auto o = r.optObject(k);
    if (!o) return std::nullopt;
    QMap<QString, bool> out;
    for (const auto& [key, value] : o->raw().items()) {
        // Nothing is coerced: a 1 or "true" fails the whole map, with the path of the offending
        // key.
        if (!value.is_boolean()) throw DecodeError(o->pathOf(key), QStringLiteral("expected a bool"));
        out.insert(QString::fromStdString(key), value.get<bool>());
    }
    return out;
}

rec::json rec::Codec<QMap<QString, bool>>::write(const QMap<QString, bool>& v) {
    // A default-constructed json is null, so without this an empty map would be written as null
    // instead of {}.
    json out = json::object();
    for (auto it = v.cbegin(); it != v.cend(); ++it) out[it.key().toStdString()] = it.value();
    return out;
}

namespace {
const auto kAppNotification = std::tuple{
    rec::req("id", &AppNotification::id),
    rec::req("type", &AppNotification::type),
    rec::optWord("category", &AppNotification::category, true),
    rec::def("title", &AppNotification::title),
    rec::def("body", &AppNotification::body),
    rec::opt("actor", &AppNotification::actor),
    rec::def("subject", &AppNotification::subject),
    rec::opt("route", &AppNotification::route),
    rec::def("data", &AppNotification::data),
    rec::opt("read_at", &AppNotification::readAt),
    rec::req("created_at", &AppNotification::createdAt),
};
const auto kUnreadCount = std::tuple{
    rec::def("total", &UnreadCount::total),
    rec::def("by_category", &UnreadCount::byCategory),
};
const auto kQuietHours = std::tuple{
    rec::def("enabled", &QuietHours::enabled),
    rec::def("start", &QuietHours::start),
    rec::def("end", &QuietHours::end),
};
const auto kNotificationSettings = std::tuple{
    rec::def("push", &NotificationSettings::push),
    rec::def("reminder_hour", &NotificationSettings::reminderHour),
    rec::def("quiet_hours", &NotificationSettings::quietHours),
    rec::def("hide_amounts_in_push", &NotificationSettings::hideAmountsInPush),
    rec::def("monthly_summary", &NotificationSettings::monthlySummary),
    rec::def("shop_daily_summary", &NotificationSettings::shopDailySummary),
    rec::def("shop_daily_summary_hour", &NotificationSettings::shopDailySummaryHour),
};
}  // namespace

KV_RECORD_IMPL(AppNotification, kAppNotification)
KV_RECORD_IMPL(UnreadCount, kUnreadCount)
KV_RECORD_IMPL(QuietHours, kQuietHours)
KV_RECORD_IMPL(NotificationSettings, kNotificationSettings)

bool NotificationSettings::pushEnabled(NotificationCategory category) const {
    // With an empty map every category is on; only a stored false turns one off.
    return push.value(categoryWord(category), true);
}

NotificationSettings NotificationSettings::withPush(NotificationCategory category, bool enabled) const {
    NotificationSettings copy = *this;
    // insert replaces an earlier flag for the same word; the other categories keep theirs, and the
    // original settings stay unchanged.
    copy.push.insert(categoryWord(category), enabled);
    return copy;
}
