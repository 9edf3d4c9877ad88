#pragma once
// The age of an event as the history and activity lists word it: just now, minutes, hours, or the clock time in
// the UTC+3 calendar from a day on.
#include "framework/platform/instant.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>

struct JustNow {
    bool operator==(const JustNow&) const = default;
};
struct MinutesAgo {
    qint64 minutes = 1;
    bool operator==(const MinutesAgo&) const = default;
};
struct HoursAgo {
    qint64 hours = 1;
    bool operator==(const HoursAgo&) const = default;
};
// The instant's date and clock time in UTC+3 (a UTC date-time moved by three hours).
struct AtTime {
    QDateTime local;
    bool operator==(const AtTime&) const = default;
};
using Ago = std::variant<JustNow, MinutesAgo, HoursAgo, AtTime>;

// Whole minutes from the instant to now: under 1 (also a future instant) just now, under 60 minutes, under 24
// hours hours, else the time in UTC+3.
Ago agoOf(fw::Instant instant, fw::Instant now);
// "HH:MM", each with a leading zero.
QString hhmm(const QTime& time);
