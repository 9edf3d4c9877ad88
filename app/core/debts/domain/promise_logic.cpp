/*
 * Offers quick dates for a promise to pay, counted in calendar days from the given today.
 */
#include "app/core/debts/domain/promise_logic.h"

#include "app/core/utils/baghdad_calendar.h"

QList<PromiseDate> promiseChoices(const QDate& today, const QDate& salaryDate) {
    const QDate tomorrow = today.addDays(1);
    const QDate week = today.addDays(7);
    QList<PromiseDate> out{{PromiseChoice::tomorrow, tomorrow}, {PromiseChoice::inAWeek, week}};
    // A salary day that falls on one of the two earlier dates would otherwise show up twice.
    if (daysBetween(tomorrow, salaryDate) != 0 && daysBetween(week, salaryDate) != 0)
        out << PromiseDate{PromiseChoice::salaryDay, salaryDate};
    return out;
}

QDate lastPromiseDate(const QDate& today) { return today.addDays(365); }
