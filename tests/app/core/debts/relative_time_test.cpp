/*
 * Checks the mapping from an instant to its age relative to a fixed "now", and the hour-and-minute
 * text of a time, so results don't hang on when the tests run.
 */
#include "app/core/debts/domain/relative_time.h"

#include <gtest/gtest.h>

namespace {
// Dereferences the parse result unchecked, so pass only valid ISO literals.
fw::Instant at(const char* iso) { return *fw::Instant::parseIso(QString::fromLatin1(iso)); }
}  // namespace

TEST(RelativeTime, AgoOfCutsToWholeMinutesAndHours) {
    const fw::Instant now = at("2026-03-10T12:00:00Z");
    struct Row {
        const char* name;
        const char* when;
        Ago expected;
    };
    // Rows straddle the limits: 59 s is still JustNow, 60 s is MinutesAgo{1}. AtTime holds shifted
    // wall-clock time labelled Qt::UTC: 22:07Z plus 3 h gives 01:07 the next day.
    const Row rows[] = {
        {"59 seconds", "2026-03-10T11:59:01Z", JustNow{}},
        {"in the future", "2026-03-10T12:05:00Z", JustNow{}},
        {"one minute", "2026-03-10T11:59:00Z", MinutesAgo{1}},
        {"59 min 59 s", "2026-03-10T11:00:01Z", MinutesAgo{59}},
        {"one hour", "2026-03-10T11:00:00Z", HoursAgo{1}},
        {"90 minutes", "2026-03-10T10:30:00Z", HoursAgo{1}},
        {"23 h 59 min", "2026-03-09T12:01:00Z", HoursAgo{23}},
        // 24 hours: the clock time in UTC+3, 15:00 on the 9th.
        {"a day", "2026-03-09T12:00:00Z", AtTime{QDateTime(QDate(2026, 3, 9), QTime(15, 0), Qt::UTC)}},
        {"across midnight in UTC+3", "2026-03-08T22:07:00Z",
         AtTime{QDateTime(QDate(2026, 3, 9), QTime(1, 7), Qt::UTC)}},
    };
    for (const Row& r : rows) EXPECT_EQ(agoOf(at(r.when), now), r.expected) << r.name;
}

TEST(RelativeTime, HhmmPadsBothParts) {
    EXPECT_EQ(hhmm(QTime(7, 5)).toStdString(), "07:05");
    // Seconds are dropped, not rounded, so the last second of the day doesn't become 00:00.
    EXPECT_EQ(hhmm(QTime(23, 59, 59)).toStdString(), "23:59");
    EXPECT_EQ(hhmm(QTime(0, 0)).toStdString(), "00:00");
}
