/*
 * Reads single fields out of a push message's string data and builds the list of notification
 * channels. The message's accessors go through value(), and category() then turns the word it
 * finds into an enumerator. Channel names and descriptions come from the messages passed in, so a
 * list built earlier keeps its old language until it is built again.
 */
#include "app/features/notifications/domain/push_message.h"

#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/features/notifications/domain/notification_time.h"

std::optional<QString> PushMessage::value(const char* key) const {
    const auto it = data.constFind(QString::fromLatin1(key));
    // A missing key gives no value, while a key with an empty text gives that empty text, so
    // callers can tell the two apart.
    if (it == data.cend()) return std::nullopt;
    return *it;
}

std::optional<NotificationCategory> PushMessage::category() const {
    const auto word = value("category");
    return word ? notificationCategoryOf(*word) : std::nullopt;
}

// A channel is named as its category is labelled in the feed.
QString channelName(const AppLocalizations& m, NotificationCategory c) { return categoryLabel(m, c); }

QString channelDescription(const AppLocalizations& m, NotificationCategory c) {
    switch (c) {
    case NotificationCategory::friends: return m.notificationsTexts().notifCategoryFriendsHint();
    case NotificationCategory::debts: return m.notificationsTexts().notifCategoryDebtsHint();
    case NotificationCategory::entries: return m.notificationsTexts().notifCategoryEntriesHint();
    case NotificationCategory::changes: return m.notificationsTexts().notifCategoryChangesHint();
    case NotificationCategory::reminders: return m.notificationsTexts().notifCategoryRemindersHint();
    case NotificationCategory::plan: return m.notificationsTexts().notifCategoryPlanHint();
    case NotificationCategory::account: return m.notificationsTexts().notifCategoryAccountHint();
    case NotificationCategory::announcements: return m.notificationsTexts().notifCategoryAnnouncementsHint();
    case NotificationCategory::summaries: return m.notificationsTexts().notifCategorySummariesHint();
    }
    return {};
}

QList<AndroidChannelSpec> androidChannelSpecs(const AppLocalizations& m) {
    // Android knows a channel by its id, so changing one of these makes a new channel instead of
    // renaming the old one.
    QList<AndroidChannelSpec> out{
        {QStringLiteral("requests_v2"), m.notificationsTexts().notifChannelRequests(),
         m.notificationsTexts().notifChannelRequestsHint()},
        {QStringLiteral("reminders_v2"), m.notificationsTexts().notifCategoryReminders(),
         m.notificationsTexts().notifCategoryRemindersHint()},
    };
    for (const auto& pair : kNotificationCategoryWords) {
        // Reminders already have "reminders_v2" above, with the same name and hint; a second entry
        // would list them twice.
        if (pair.value == NotificationCategory::reminders) continue;
        // The id is the wire word, which stays the same when the language changes.
        out.append({QString::fromLatin1(pair.wire), channelName(m, pair.value), channelDescription(m, pair.value)});
    }
    return out;
}
