#pragma once
// The home analytics per currency: monthly flow, balances by type, top people, the dues ahead, on-time rates.
#include "app/core/records/debt_enums.h"
#include "app/core/records/friend_models.h"
#include "app/core/utils/saturating.h"

struct MonthFlow {
    // "yyyy-mm".
    QString month;
    Money received;
    Money paid;
    std::optional<Money> discountGiven;
    std::optional<Money> discountReceived;

    KV_RECORD(MonthFlow)
};

struct TypeShare {
    DebtType type = DebtType::oneTime;
    qint64 debts = 0;
    Money owedToMe;
    Money iOwe;

    // Both sides together, in the currency of owedToMe.
    Money total() const { return Money(addSaturating(owedToMe.amount, iOwe.amount), owedToMe.currency); }

    KV_RECORD(TypeShare)
};

struct FriendBalance {
    PublicUser friend_;
    Money amount;
    qint64 debts = 1;

    KV_RECORD(FriendBalance)
};

struct TimelineDay {
    QDate date;
    Money receive;
    Money pay;
    qint64 count = 1;

    KV_RECORD(TimelineDay)
};

struct OnTime {
    qint64 onTime = 0;
    qint64 total = 0;

    KV_RECORD(OnTime)
};

struct CurrencyAnalytics {
    Currency currency = Currency::iqd;
    QList<MonthFlow> months;
    QList<TypeShare> byType;
    QList<FriendBalance> topOweMe;
    QList<FriendBalance> topIOwe;
    QList<TimelineDay> timeline;
    OnTime onTimeToMe;
    OnTime onTimeByMe;

    KV_RECORD(CurrencyAnalytics)
};

struct DashboardAnalytics {
    QList<CurrencyAnalytics> currencies;

    // The first block of the currency, or none.
    std::optional<CurrencyAnalytics> of(Currency currency) const;

    KV_RECORD(DashboardAnalytics)
};

// part of whole in thousandths, truncated, kept within 0..1000; 0 for a whole of 0 or less.
qint64 perMille(qint64 part, qint64 whole);
