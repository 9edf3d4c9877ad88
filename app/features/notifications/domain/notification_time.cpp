/*
 * Turns dates, instants and categories into the texts that notifications and their settings show,
 * with the wording taken from the messages passed in. formatClock makes the 24-hour text for both
 * baghdadClock and clockChoices, and parseClock reads such a text back into numbers. The functions
 * keep no state, so they can be called in any order.
 */
#include "app/features/notifications/domain/notification_time.h"

#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_notifications_texts.h"
#include "app/core/utils/baghdad_calendar.h"

#include <chrono>

QString notificationDayLabel(const AppLocalizations& m, QDate day, QDate today) {
    // Positive for past days: the 9th seen from the 10th gives 1. A day after today comes out
    // negative and so gets its full date.
    const qint64 days = day.daysTo(today);
    if (days == 0) return m.detailTexts().today();
    if (days == 1) return m.detailTexts().yesterday();
    return DateL10n::fullDate(day);
}

QString baghdadClock(fw::Instant instant) {
    const qint64 us = instant.micros();
    // Integer division truncates toward zero, so a negative instant is shifted first to round
    // down: -1 microsecond becomes second -1, not 0, and reads "02:59" after the offset.
    const qint64 seconds = (us >= 0 ? us / 1000000 : (us - 999999) / 1000000) + baghdad::kOffsetSeconds;
    const qint64 ofDay = ((seconds % 86400) + 86400) % 86400;
    return formatClock(int(ofDay / 3600), int(ofDay % 3600 / 60));
}

QString notificationTime(const AppLocalizations& m, fw::Instant created, fw::Instant now) {
    // The calendar day decides before the elapsed time does: 23:50 seen at 00:05 reads "23:50",
    // not fifteen minutes ago.
    if (baghdadDate(created) != baghdadDate(now)) return baghdadClock(created);
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(now - created).count();
    // The cast drops the seconds, so 59 seconds count as 0. A creation instant later than now on
    // the same day lands here too.
    if (minutes <= 0) return m.notificationsTexts().timeJustNow();
    if (minutes < 60) return m.notificationsTexts().timeMinutesAgo(int(minutes));
    return m.notificationsTexts().timeHoursAgo(int(minutes / 60));
}

QString categoryLabel(const AppLocalizations& m, NotificationCategory c) {
    switch (c) {
    case NotificationCategory::friends: return m.notificationsTexts().notifCategoryFriends();
    case NotificationCategory::debts: return m.notificationsTexts().notifCategoryDebts();
    case NotificationCategory::entries: return m.notificationsTexts().notifCategoryEntries();
    case NotificationCategory::changes: return m.notificationsTexts().notifCategoryChanges();
    case NotificationCategory::reminders: return m.notificationsTexts().notifCategoryReminders();
    case NotificationCategory::plan: return m.notificationsTexts().notifCategoryPlan();
    case NotificationCategory::account: return m.notificationsTexts().notifCategoryAccount();
    case NotificationCategory::announcements: return m.notificationsTexts().notifCategoryAnnouncements();
    case NotificationCategory::summaries: return m.notificationsTexts().notifCategorySummaries();
    }
    return {};
}

QString formatClock(int hour, int minute) {
    return QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

std::pair<int, int> parseClock(const QString& text) {
    const QStringList pieces = text.split(u':');
    const auto piece = [&pieces](int i) {
        bool ok = false;
        // value(i) gives an empty string past the end, which toInt rejects, so "7" reads as 7 and
        // 0.
        const int v = pieces.value(i).toInt(&ok);
        return ok ? v : 0;
    };
    return {piece(0), piece(1)};
}

QString clockLabel(const AppLocalizations& m, int hour, int minute) {
    int figure = ((hour % 12) + 12) % 12;
    // Midnight and noon both leave 0 and show as 12, told apart by the period; 19 gives 7.
    if (figure == 0) figure = 12;
    const QString time = QString::number(figure) + u':' + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
    const bool am = hour >= 0 && hour < 12;
    return m.notificationsTexts().clockTime(time,
                                            am ? m.notificationsTexts().timeAm() : m.notificationsTexts().timePm());
}

QStringList clockChoices(int stepMinutes) {
    QStringList out;
    // A step of zero would never move the loop below forward.
    if (stepMinutes <= 0) return out;
    for (int m = 0; m < 1440; m += stepMinutes) out << formatClock(m / 60, m % 60);
    return out;
}
