#pragma once
// The ready-made dates of a promise to pay.
#include <QDate>
#include <QList>

enum class PromiseChoice { tomorrow, inAWeek, salaryDay };

struct PromiseDate {
    PromiseChoice choice;
    QDate date;
    bool operator==(const PromiseDate&) const = default;
};

// Tomorrow and in a week, then the salary date when it is neither of them.
QList<PromiseDate> promiseChoices(const QDate& today, const QDate& salaryDate);
// Today plus 365 days (not one calendar year).
QDate lastPromiseDate(const QDate& today);
