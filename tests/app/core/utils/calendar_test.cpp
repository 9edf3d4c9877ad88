/*
 * Pins the calendar helpers that turn instants into Baghdad dates and do arithmetic on plain
 * dates. Baghdad is three hours ahead of UTC, so its day begins at 21:00 UTC. Most checks pass
 * their dates in and need no clock; only baghdadToday() reads AppClock, which ClockAt replaces for
 * the length of a scope. The salary rules shorten a day to fit the month, as addMonths() does.
 */
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"

#include <gtest/gtest.h>

namespace {
// Takes the parse result without checking it, so the text has to be a valid ISO instant.
fw::Instant at(const char* iso) { return *fw::Instant::parseIso(QString::fromLatin1(iso)); }

// Stops the app clock at one instant while it is in scope. The instant is captured by copy, so the
// clock function doesn't depend on the argument's lifetime.
struct ClockAt {
    explicit ClockAt(fw::Instant t) {
        AppClock::set([t] { return t; });
    }
    // Runs on an early return too, so a stopped clock can't leak into the next test.
    ~ClockAt() { AppClock::reset(); }
};
}  // namespace

TEST(BaghdadCalendar, DatesTurnAtNineOClockUtc) {
    struct Case {
        const char* instant;
        QDate date;
        const char* dateTime;
    } cases[] = {
        {"2025-12-31T22:30:00Z", QDate(2026, 1, 1), "2026-01-01 01:30"},
        {"2025-12-31T20:59:59.999999Z", QDate(2025, 12, 31), "2025-12-31 23:59"},
        {"2025-12-31T21:00:00Z", QDate(2026, 1, 1), "2026-01-01 00:00"},
        {"2024-02-28T21:00:00Z", QDate(2024, 2, 29), "2024-02-29 00:00"},
        {"2025-04-30T23:00:00+02:00", QDate(2025, 5, 1), "2025-05-01 00:00"},
        {"1969-12-31T20:00:00Z", QDate(1969, 12, 31), "1969-12-31 23:00"},
    };
    // The seconds are cut, not rounded: 20:59:59.999999 UTC is still 23:59 on the 31st.
    // 23:00+02:00 is 21:00 UTC and so already midnight, and the 1969 row covers instants before
    // the epoch.
    for (const auto& c : cases) {
        EXPECT_EQ(baghdadDate(at(c.instant)), c.date) << c.instant;
        EXPECT_EQ(isoDateTime(at(c.instant)), QString::fromLatin1(c.dateTime)) << c.instant;
    }
    ClockAt clock(at("2025-12-31T22:30:00Z"));
    EXPECT_EQ(baghdadToday(), QDate(2026, 1, 1));
}

TEST(BaghdadCalendar, IsoDateAndParseWithRollOver) {
    EXPECT_EQ(isoDate(QDate(987, 3, 4)), QStringLiteral("0987-03-04"));
    struct Case {
        const char* text;
        QDate date;
    } cases[] = {
        {"2025-03-04", QDate(2025, 3, 4)},   {"2025-03-04T10:00:00Z", QDate(2025, 3, 4)},
        {"2025-13-01", QDate(2026, 1, 1)},   {"2025-04-31", QDate(2025, 5, 1)},
        {"2025-02-30", QDate(2025, 3, 2)},   {"2025-12-32", QDate(2026, 1, 1)},
        {"2025-00-10", QDate(2024, 12, 10)}, {"2025-03-00", QDate(2025, 2, 28)},
    };
    // A month or day out of range rolls over: month 13 is next January, month 00 the December
    // before, day 00 the last day of the previous month. 30 February 2025 is two days past the
    // 28th, so 2 March.
    for (const auto& c : cases) EXPECT_EQ(parseIsoDate(QString::fromLatin1(c.text)), c.date) << c.text;
    // Signs and spaces don't count as digits, and the length is fixed. A roll-over may not leave
    // the years 1 to 9999 either: 9999-12-32 would land in the year 10000 and 0001-01-00 in the
    // year 0.
    for (const char* bad : {"2025-3-4", "", "2025/03/04", "2025-aa-04", "20250304xx", "2025-+3-04", "2025- 3-04",
                            "2025-03- 4", " 202-03-04", "0000-03-04", "2025--3-04", "123456-1-1", "0001-01-00",
                            "0001-00-31", "9999-12-32", "9999-13-01"})
        EXPECT_THROW(parseIsoDate(QString::fromLatin1(bad)), IsoDateError) << bad;
}

TEST(BaghdadCalendar, DaysBetweenAndAddMonths) {
    EXPECT_EQ(daysBetween(QDate(2025, 3, 29), QDate(2025, 3, 30)), 1);  // a European DST night
    EXPECT_EQ(daysBetween(QDate(2025, 3, 30), QDate(2025, 3, 29)), -1);
    EXPECT_EQ(daysBetween(QDate(2024, 1, 1), QDate(2025, 1, 1)), 366);
    // The day is cut to the target month's length, not carried over: 31 January plus one month is
    // 28 February, or the 29th in a leap year.
    EXPECT_EQ(addMonths(QDate(2025, 1, 31), 1), QDate(2025, 2, 28));
    EXPECT_EQ(addMonths(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
    EXPECT_EQ(addMonths(QDate(2025, 3, 15), -3), QDate(2024, 12, 15));
    EXPECT_EQ(addMonths(QDate(2025, 3, 31), -13), QDate(2024, 2, 29));
    EXPECT_EQ(addMonths(QDate(2025, 11, 30), 26), QDate(2028, 1, 30));
}

TEST(BaghdadCalendar, SalaryDays) {
    EXPECT_EQ(salaryDayInMonth(2025, 4, 31), QDate(2025, 4, 30));
    EXPECT_EQ(salaryDayInMonth(2025, 13, 10), QDate(2026, 1, 10));
    // The next salary day is strictly after the given date, so on the day itself the answer is a
    // month away.
    EXPECT_EQ(nextSalaryDay(QDate(2025, 5, 25), 25), QDate(2025, 6, 25));  // today is the salary day
    EXPECT_EQ(nextSalaryDay(QDate(2025, 5, 24), 25), QDate(2025, 5, 25));
    EXPECT_EQ(nextSalaryDay(QDate(2025, 12, 15), 10), QDate(2026, 1, 10));
    EXPECT_EQ(nextSalaryDay(QDate(2025, 1, 31), 31), QDate(2025, 2, 28));
}
