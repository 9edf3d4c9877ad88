#pragma once
// The plan records the dashboard carries: where the plan comes from, the free welcome period and the plan
// that follows it.
#include "app/core/records/record_fields.h"

// "default" is the word of standard.
#define KV_PLAN_SOURCE(X, E) X(E, subscription, "subscription") X(E, welcome, "welcome") X(E, standard, "default")
KV_WIRE_ENUM(PlanSource, KV_PLAN_SOURCE)

struct WelcomePeriod {
    QDate startsAt;
    fw::Instant endsAt;
    QDate lastDay;
    qint64 daysLeft = 0;
    qint64 totalDays = 0;
    bool introSeen = false;

    KV_RECORD(WelcomePeriod)
};

struct AfterWelcome {
    QString code;
    QString name;
    // Absent: no lending limit.
    std::optional<qint64> lendingLimit;

    KV_RECORD(AfterWelcome)
};
