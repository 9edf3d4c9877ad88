#pragma once
// The home dashboard: balances per currency, this month's flow, dues, waiting counts, recent activity and plan.
#include "app/core/debts/domain/activity_models.h"
#include "app/core/records/plan_models.h"

#define KV_BALANCE_SIDE(X, E) X(E, theyOweMe, "they_owe_me") X(E, iOweThem, "i_owe_them") X(E, settled, "settled")
KV_WIRE_ENUM(BalanceSide, KV_BALANCE_SIDE)

#define KV_DUE_DIRECTION(X, E) X(E, pay, "pay") X(E, receive, "receive")
KV_WIRE_ENUM(DueDirection, KV_DUE_DIRECTION)

struct CurrencySummary {
    Currency currency = Currency::iqd;
    Money theyOweMe;
    Money iOweThem;
    Money net;
    BalanceSide direction = BalanceSide::settled;
    Money pendingIn;
    Money pendingOut;
    qint64 activeDebts = 0;
    qint64 debts = 0;

    KV_RECORD(CurrencySummary)
};

struct MonthSummary {
    Currency currency = Currency::iqd;
    Money received;
    Money paid;
    std::optional<Money> discountGiven;
    std::optional<Money> discountReceived;

    KV_RECORD(MonthSummary)
};

struct DueItem {
    QString debtId;
    QString title;
    // The debt's type word, never checked.
    QString type;
    PublicUser friend_;
    Money amount;
    QDate dueDate;
    DueDirection direction = DueDirection::pay;
    std::optional<qint64> daysLeft;
    std::optional<qint64> daysOverdue;

    KV_RECORD(DueItem)
};

struct UpcomingCounts {
    qint64 week = 0;
    qint64 month = 0;

    KV_RECORD(UpcomingCounts)
};

struct PendingCounts {
    qint64 debts = 0;
    qint64 entries = 0;
    qint64 changeRequests = 0;
    qint64 transfers = 0;
    qint64 total = 0;

    KV_RECORD(PendingCounts)
};

struct DashboardCounts {
    qint64 friends = 0;
    qint64 debts = 0;

    KV_RECORD(DashboardCounts)
};

struct Usage {
    qint64 used = 0;
    // Absent: no limit.
    std::optional<qint64> limit;

    KV_RECORD(Usage)
};

struct DashboardPlan {
    QString code;
    QString name;
    Usage lending;
    std::optional<fw::Instant> endsAt;
    bool readOnly = false;
    PlanSource source = PlanSource::standard;
    std::optional<WelcomePeriod> welcome;
    std::optional<AfterWelcome> afterWelcome;

    KV_RECORD(DashboardPlan)
};

struct ActivityDebt {
    QString id;
    QString title;
    // The debt's type word, never checked.
    QString type;
    Currency currency = Currency::iqd;
    bool isDeleted = false;
    PublicUser otherParty;

    KV_RECORD(ActivityDebt)
};

// On the wire one object: the activity's keys, then "debt".
struct GlobalActivity {
    Activity activity;
    ActivityDebt debt;

    KV_RECORD(GlobalActivity)
};

struct Dashboard {
    QList<CurrencySummary> currencies;
    QList<MonthSummary> thisMonth;
    QList<DueItem> upcoming;
    UpcomingCounts upcomingCounts;
    QList<DueItem> overdue;
    PendingCounts pendingActions;
    QList<GlobalActivity> recentActivity;
    std::optional<DashboardPlan> plan;
    DashboardCounts counts;
    bool shopModeSuggested = false;

    // The summaries that get a balance card: those with debts, else the first one alone.
    QList<CurrencySummary> cardCurrencies() const;

    KV_RECORD(Dashboard)
};
