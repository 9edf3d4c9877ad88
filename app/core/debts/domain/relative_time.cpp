/*
 * Sorts an event's age into the first step that fits, and formats a clock time.
 */
#include "app/core/debts/domain/relative_time.h"

#include "app/core/utils/baghdad_calendar.h"

#include <chrono>

Ago agoOf(fw::Instant instant, fw::Instant now) {
    // The cast cuts toward zero: 59 seconds count as 0 minutes, and 119 minutes become 1 hour
    // below.
    const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(now - instant).count();
    if (minutes < 1) return JustNow{};
    if (minutes < 60) return MinutesAgo{minutes};
    if (minutes < 24 * 60) return HoursAgo{minutes / 60};
    const qint64 ms = instant.micros() / 1000;
    // The offset is added to the epoch value itself, so the result is for display and no longer
    // marks the real instant.
    return AtTime{QDateTime::fromMSecsSinceEpoch(ms + baghdad::kOffsetSeconds * 1000, Qt::UTC)};
}

QString hhmm(const QTime& time) {
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}
