#pragma once
// The plan records: the account's plan with its usage (GET "/me/plan"), where the plan comes from, the free
// welcome period and the plan that follows it. The dashboard carries the last three too.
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

    // The share of the period still left in thousandths: 0 without a total, truncated, clamped to 0..1000.
    int leftPerMille() const;

    KV_RECORD(WelcomePeriod)
};

struct AfterWelcome {
    QString code;
    QString name;
    // Absent: no lending limit.
    std::optional<qint64> lendingLimit;

    KV_RECORD(AfterWelcome)
};

struct Plan {
    QString code;
    QString name;
    // Absent: no limit.
    std::optional<qint64> lendingLimit;

    KV_RECORD(Plan)
};

struct LendingUsage {
    qint64 used = 0;
    // Absent: no limit.
    std::optional<qint64> limit;

    KV_RECORD(LendingUsage)
};

struct PlanUsage {
    // Absent or null: used 0, no limit.
    LendingUsage lending;

    KV_RECORD(PlanUsage)
};

struct PlanInfo {
    Plan plan;
    PlanUsage usage;
    std::optional<fw::Instant> endsAt;
    PlanSource source = PlanSource::standard;
    std::optional<WelcomePeriod> welcome;
    std::optional<AfterWelcome> afterWelcome;

    KV_RECORD(PlanInfo)
};
