/*
 * Converts between instants, day counts and QDate by plain integer arithmetic. Instants are
 * shifted by the fixed offset and rounded down to whole days, while parsed text goes through a day
 * count that absorbs out-of-range months and days. The month functions cut a day to the length of
 * its target month.
 */
#include "app/core/utils/baghdad_calendar.h"

#include "framework/platform/app_clock.h"

#include <chrono>

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, for any month and day (out-of-range values roll over).
qint64 daysFromCivil(qint64 y, qint64 m, qint64 d) {
    // Normalise the month first, then let the day count carry the rest.
    qint64 m0 = m - 1;
    // Rounds down, since plain division rounds toward zero: month 0 gives m0 = -1 and so the year
    // before, and the next line turns -1 into 11, December.
    y += m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
    m0 = ((m0 % 12) + 12) % 12;
    using namespace std::chrono;
    const sys_days first = year_month_day(year(int(y)), month(unsigned(m0 + 1)), day(1));
    // The day is added as a plain offset, so 31 April is 1 April plus 30 days, 1 May.
    return first.time_since_epoch().count() + (d - 1);
}

QDate fromDays(qint64 days) { return QDate(1970, 1, 1).addDays(days); }

// ASCII digits only: no sign, no space (which toLongLong would take).
bool parsePiece(const QString& piece, qint64& out) {
    if (piece.isEmpty()) return false;
    out = 0;
    for (QChar c : piece) {
        if (c < u'0' || c > u'9') return false;
        // parseIsoDate passes pieces of a ten-character text with two dashes, at most eight digits
        // together, so this cannot overflow.
        out = out * 10 + (c.unicode() - u'0');
    }
    return true;
}

}  // namespace

QDate baghdadDate(fw::Instant instant) {
    // Rounds down before 1970 too: -1 microsecond belongs to second -1, not 0.
    const qint64 seconds = instant.micros() / 1000000 - (instant.micros() % 1000000 < 0 ? 1 : 0);
    const qint64 local = seconds + baghdad::kOffsetSeconds;
    const qint64 days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    return fromDays(days);
}

QDate baghdadToday() { return baghdadDate(AppClock::now()); }

QString isoDate(const QDate& date) {
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString isoDateTime(fw::Instant instant) {
    const qint64 us = instant.micros();
    // Must round the same way as baghdadDate, or the time could belong to another day than the
    // date beside it. 21:30 UTC gives 00:30 with the next day's date.
    const qint64 seconds = (us >= 0 ? us / 1000000 : -((-us + 999999) / 1000000)) + baghdad::kOffsetSeconds;
    const qint64 inDay = ((seconds % 86400) + 86400) % 86400;
    return isoDate(baghdadDate(instant)) + QStringLiteral(" %1:%2")
                                               .arg(inDay / 3600, 2, 10, QLatin1Char('0'))
                                               .arg((inDay / 60) % 60, 2, 10, QLatin1Char('0'));
}

QDate parseIsoDate(const QString& text) {
    if (text.size() < 10) throw IsoDateError("not an ISO date: too short");
    const QStringList pieces = text.left(10).split(u'-');
    qint64 y = 0, m = 0, d = 0;
    if (pieces.size() != 3 || !parsePiece(pieces[0], y) || !parsePiece(pieces[1], m) || !parsePiece(pieces[2], d))
        throw IsoDateError("not an ISO date");
    if (y < 1 || y > 9999) throw IsoDateError("not an ISO date: year out of range");
    // A day or month rolled over past either end would be written back as text that no longer reads.
    const QDate date = fromDays(daysFromCivil(y, m, d));
    if (date.year() < 1 || date.year() > 9999) throw IsoDateError("not an ISO date: year out of range");
    return date;
}

qint64 daysBetween(const QDate& a, const QDate& b) { return a.daysTo(b); }

QDate addMonths(const QDate& date, int n) {
    const int index = date.month() + n - 1;
    const int m = ((index % 12) + 12) % 12;
    // index - m is an exact multiple of 12, also below zero: January with n = -1 gives index -1, m
    // 11 and a year change of -1.
    const int year = date.year() + (index - m) / 12;
    const int last = QDate(year, m + 1, 1).daysInMonth();
    return QDate(year, m + 1, std::min(date.day(), last));
}

QDate salaryDayInMonth(int year, int month, int salaryDay) {
    // nextSalaryDay passes month + 1 without wrapping, so December arrives here as 13.
    if (month == 13) {
        month = 1;
        ++year;
    }
    const int last = QDate(year, month, 1).daysInMonth();
    return QDate(year, month, std::min(salaryDay, last));
}

QDate nextSalaryDay(const QDate& date, int salaryDay) {
    const QDate thisMonth = salaryDayInMonth(date.year(), date.month(), salaryDay);
    // On the salary day itself the answer is next month's. With salary day 31, 30 April gives 31
    // May, because April's date was already cut to the 30th.
    if (thisMonth > date) return thisMonth;
    return salaryDayInMonth(date.year(), date.month() + 1, salaryDay);
}
