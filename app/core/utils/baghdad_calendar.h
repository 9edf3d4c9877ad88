#pragma once
// Calendar days in the fixed UTC+3 calendar (no daylight saving), never the machine's own zone. Date-only values
// are QDate; instants are fw::Instant.
#include "framework/platform/instant.h"

#include <QDate>
#include <QString>
#include <stdexcept>

namespace baghdad {
inline constexpr qint64 kOffsetSeconds = 10800;
}

// The calendar day of the instant: UTC plus 10,800 s.
QDate baghdadDate(fw::Instant instant);
// Today, from the app clock.
QDate baghdadToday();
// "yyyy-mm-dd" of the date's own fields; no zone conversion.
QString isoDate(const QDate& date);
// "yyyy-mm-dd HH:MM" of the instant in the UTC+3 calendar (24-hour clock).
QString isoDateTime(fw::Instant instant);

class IsoDateError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};
// The first 10 characters split at "-" into year, month and day. A month or day beyond its range rolls over
// (month 13 is January of the next year, 31 April is 1 May). Throws IsoDateError on malformed text: a piece that
// is not all ASCII digits (a sign, a space) or a year outside 1..9999.
QDate parseIsoDate(const QString& text);

// Days from a's date to b's (negative when b is earlier); exact, free of any daylight-saving change.
qint64 daysBetween(const QDate& a, const QDate& b);
// The same day n months later (n may be negative), cut to the last day of a shorter target month.
QDate addMonths(const QDate& date, int n);

// (year, month, the salary day or the month's last day when shorter); month 13 is January of the next year.
QDate salaryDayInMonth(int year, int month, int salaryDay);
// The salary date of the date's month when strictly after the date, else that of the next month.
QDate nextSalaryDay(const QDate& date, int salaryDay);
