// The date pickers' rules: clamping, today in Baghdad, the range window, the range taps, and what the openers
// hand to and take from the dialog.
#include "app/core/widgets/date_pickers.h"
#include "framework/platform/app_timer.h"
#include "tests/support/run_task.h"

#include <gtest/gtest.h>

TEST(DatePickerRules, InitialDateClampedIntoTheBounds) {
    const QDate first(2026, 1, 10), last(2026, 3, 31);
    EXPECT_EQ(DatePickerRules::clampInitial(QDate(2025, 12, 1), first, last), first);
    EXPECT_EQ(DatePickerRules::clampInitial(QDate(2026, 5, 1), first, last), last);
    EXPECT_EQ(DatePickerRules::clampInitial(QDate(2026, 2, 2), first, last), QDate(2026, 2, 2));
    // Both bounds are themselves selectable; the days just outside are not.
    EXPECT_TRUE(DatePickerRules::selectable(first, first, last));
    EXPECT_TRUE(DatePickerRules::selectable(last, first, last));
    EXPECT_FALSE(DatePickerRules::selectable(first.addDays(-1), first, last));
    EXPECT_FALSE(DatePickerRules::selectable(last.addDays(1), first, last));
}

TEST(DatePickerRules, TodayIsBaghdadsAndTheWindowMovesWithIt) {
    // 31 December 2025, 22:30 UTC is already 1 January 2026 in Baghdad.
    fw::ManualClock clock(fw::Instant::fromMillis(1'767'220'200'000));
    EXPECT_EQ(DatePickerRules::today(), QDate(2026, 1, 1));
    // The window runs from 1 January five years back to 1 January ten years ahead, counted from
    // the year alone: 15 June 2025 gives 2020 to 2035.
    EXPECT_EQ(DatePickerRules::rangeWindow(DatePickerRules::today()),
              (DateRange{QDate(2021, 1, 1), QDate(2036, 1, 1)}));
    EXPECT_EQ(DatePickerRules::rangeWindow(QDate(2025, 6, 15)), (DateRange{QDate(2020, 1, 1), QDate(2035, 1, 1)}));
}

TEST(DatePickerRules, StartingRangeClampedEndByEndOrDropped) {
    const DateRange window{QDate(2020, 1, 1), QDate(2035, 1, 1)};
    const struct {
        std::optional<DateRange> initial, expected;
    } cases[] = {
        {DateRange{QDate(2024, 1, 1), QDate(2024, 2, 1)}, DateRange{QDate(2024, 1, 1), QDate(2024, 2, 1)}},
        {DateRange{QDate(2018, 5, 1), QDate(2021, 1, 1)}, DateRange{QDate(2020, 1, 1), QDate(2021, 1, 1)}},
        {DateRange{QDate(2034, 5, 1), QDate(2040, 1, 1)}, DateRange{QDate(2034, 5, 1), QDate(2035, 1, 1)}},
        {DateRange{QDate(2010, 1, 1), QDate(2012, 1, 1)}, std::nullopt},  // wholly outside
        {DateRange{QDate(2024, 3, 1), QDate(2024, 1, 1)}, std::nullopt},  // reversed
        {std::nullopt, std::nullopt},
    };
    // Each end is clamped by itself, so a range that starts too early keeps its valid end. A range
    // with no day in the window, or with its ends reversed, is dropped, not moved or swapped.
    for (const auto& c : cases) EXPECT_EQ(DatePickerRules::clampRange(c.initial, window), c.expected);
}

TEST(DateRangeSelection, FirstTapStartsSecondEndsEarlierRestarts) {
    DateRangeSelection s;
    s.tap(QDate(2026, 3, 10));
    // One tap sets only the start; range() stays empty until there is an end as well.
    EXPECT_EQ(s.range(), std::nullopt);
    s.tap(QDate(2026, 3, 5));  // earlier than the start: starts again
    EXPECT_EQ(s.start(), QDate(2026, 3, 5));
    EXPECT_EQ(s.range(), std::nullopt);
    s.tap(QDate(2026, 3, 5));  // the same day ends a one-day range
    EXPECT_EQ(s.range(), (DateRange{QDate(2026, 3, 5), QDate(2026, 3, 5)}));
    s.tap(QDate(2026, 4, 1));  // a third tap starts a new range
    EXPECT_EQ(s.start(), QDate(2026, 4, 1));
    EXPECT_EQ(s.end(), std::nullopt);
}

TEST(DatePickerModel, DisabledDaysMonthStepsAndConfirmOnlyWhenComplete) {
    fw::ManualClock clock;  // 1 January 2026
    DatePickerModel m;
    m.setFirst(QDate(2026, 1, 10));
    m.setLast(QDate(2026, 2, 20));
    // The starting date lies before the first allowed day, so the model selects 10 January in its
    // place.
    m.setInitial(QDate(2025, 6, 1));
    EXPECT_EQ(m.selectedDate(), QDate(2026, 1, 10));
    EXPECT_EQ(m.month(), 0);
    // January already holds the first allowed day, so there is no earlier month to show. One step
    // on, February holds the last, and going forward ends there.
    EXPECT_FALSE(m.canGoBack());
    m.nextMonth();
    EXPECT_FALSE(m.canGoForward());
    EXPECT_FALSE(m.isEnabled(QDate(2026, 2, 21)));
    m.tap(QDate(2026, 2, 21));  // disabled: nothing changes
    // Stepping to another month doesn't move the selection, and neither does the disabled tap.
    EXPECT_EQ(m.result().toString(), "2026-01-10");
    EXPECT_EQ(m.selectCaption(), "Select");
    EXPECT_EQ(m.cancelCaption(), "Cancel");
    EXPECT_EQ(m.weekdayLetters().size(), 7);

    // No bounds are set on this one, so range mode takes its window from today's date, here 1
    // January 2026.
    DatePickerModel range;
    range.setRangeMode(true);
    EXPECT_EQ(range.first(), QDate(2021, 1, 1));
    EXPECT_EQ(range.last(), QDate(2036, 1, 1));
    EXPECT_TRUE(range.isEnabled(QDate(2036, 1, 1)));
    EXPECT_FALSE(range.canConfirm());
    range.tap(QDate(2026, 1, 3));
    // A start alone can't be confirmed; the second tap completes the range.
    EXPECT_FALSE(range.canConfirm());
    range.tap(QDate(2026, 1, 9));
    EXPECT_TRUE(range.canConfirm());
    EXPECT_TRUE(range.isInRange(QDate(2026, 1, 5)));
    // isInRange() leaves out the end day, which isSelected() reports instead, so a view can draw
    // the ends differently from the days between.
    EXPECT_FALSE(range.isInRange(QDate(2026, 1, 9)));
    EXPECT_TRUE(range.isSelected(QDate(2026, 1, 9)));
}

TEST(DatePickerOpeners, PassClampedValuesAndReturnNoneOnDismissal) {
    QVariantMap props;
    QVariant answer;
    // Stands in for the dialog: it keeps the properties it was opened with and returns whatever
    // answer holds at that moment. Both are captured by reference, so the steps below change the
    // reply by assigning to answer.
    setDateSheetOpener([&](QObject*, QUrl, QVariantMap p) -> QCoro::Task<QVariant> {
        props = p;
        co_return answer;
    });
    const QDate first(2026, 1, 1), last(2026, 12, 31);
    answer = QDate(2026, 4, 4);
    EXPECT_EQ(testing_support::runTask(pickDate(nullptr, first, QString("Due date"), QDate(2030, 1, 1), last)),
              QDate(2026, 4, 4));
    // The caller asked for 2030, but the dialog gets the last allowed day: the clamping happens
    // before it opens.
    EXPECT_EQ(props.value("initial").toString(), "2026-12-31");
    EXPECT_EQ(props.value("helpText").toString(), "Due date");

    // An invalid QVariant is what a dismissed dialog returns; both openers turn it into no value.
    answer = QVariant();
    EXPECT_EQ(testing_support::runTask(pickDate(nullptr, first, std::nullopt, first, last)), std::nullopt);
    EXPECT_EQ(testing_support::runTask(pickDateRange(nullptr, std::nullopt)), std::nullopt);
    // A range comes back as a map with start and end, and the opener builds the DateRange from it.
    answer = QVariantMap{{"start", QDate(2026, 1, 2)}, {"end", QDate(2026, 1, 3)}};
    EXPECT_EQ(testing_support::runTask(pickDateRange(nullptr, DateRange{QDate(2026, 1, 1), QDate(2026, 1, 2)})),
              (DateRange{QDate(2026, 1, 2), QDate(2026, 1, 3)}));
    EXPECT_TRUE(props.value("rangeMode").toBool());
    // The opener refers to this test's locals, so it must be dropped before they go out of scope.
    setDateSheetOpener({});
}
