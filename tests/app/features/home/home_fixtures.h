/*
 * Builds the small domain values that the home tests feed to the row, card and text functions. The
 * builders stack: whole dashboards are made of currency summaries, the second dashboard starts
 * from the first, and a due item carries a person. Each call returns a fresh value and nothing is
 * shared, so a test may change fields freely.
 */
#pragma once
// Small dashboards and analytics blocks for the home tests.
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/dashboard_models.h"

namespace home_test {

// Amounts are whole numbers of the smallest unit shown: usd(500) reads as $5.00, iqd(250) as 250
// IQD.
inline Money iqd(qint64 amount) { return Money(amount, Currency::iqd); }
inline Money usd(qint64 amount) { return Money(amount, Currency::usd); }

inline PublicUser person(qint64 id, const QString& name, bool business = false) {
    PublicUser p;
    p.id = id;
    p.name = name;
    if (business) p.accountType = AccountType::business;
    return p;
}

// The sign of net fills one side only: -1250 gives iOweThem 1250, theyOweMe 0 and the direction
// iOweThem, while 0 gives settled. All debts count as active.
inline CurrencySummary summary(Currency currency, qint64 debts, qint64 net = 0) {
    CurrencySummary s;
    s.currency = currency;
    s.debts = debts;
    s.activeDebts = debts;
    s.net = Money(net, currency);
    s.theyOweMe = Money(net > 0 ? net : 0, currency);
    s.iOweThem = Money(net < 0 ? -net : 0, currency);
    s.pendingIn = Money(0, currency);
    s.pendingOut = Money(0, currency);
    s.direction = net > 0 ? BalanceSide::theyOweMe : net < 0 ? BalanceSide::iOweThem : BalanceSide::settled;
    return s;
}

// The due date is fixed and does not follow daysLeft or daysOverdue, so set those two to steer the
// label.
inline DueItem due(const QString& id, Money amount, DueDirection direction = DueDirection::receive,
                   std::optional<qint64> daysLeft = 3, std::optional<qint64> daysOverdue = std::nullopt) {
    DueItem d;
    d.debtId = id;
    d.title = QStringLiteral("Debt ") + id;
    d.friend_ = person(5, QStringLiteral("Karwan"));
    d.amount = amount;
    d.dueDate = QDate(2026, 12, 20);
    d.direction = direction;
    d.daysLeft = daysLeft;
    d.daysOverdue = daysOverdue;
    return d;
}

inline GlobalActivity activity(qint64 id) {
    GlobalActivity a;
    a.activity.id = id;
    a.activity.action = QStringLiteral("payment_recorded");
    a.activity.description = QStringLiteral("Payment of 5,000 IQD");
    a.debt.id = QStringLiteral("d%1").arg(id);
    a.debt.title = QStringLiteral("Rent");
    return a;
}

// Started (2 friends, 3 debts), one currency with debts: dinars.
inline Dashboard started() {
    Dashboard d;
    d.counts = {2, 3};
    d.currencies = {summary(Currency::iqd, 3, 25000), summary(Currency::usd, 0)};
    return d;
}

// Dollars stand first on purpose, since the first card is the fallback analytics currency. The 1
// and 2 debts still add up to the 3 in the counts.
inline Dashboard twoCurrencies() {
    Dashboard d = started();
    d.currencies = {summary(Currency::usd, 1, -1250), summary(Currency::iqd, 2, 40000)};
    return d;
}

inline CurrencyAnalytics block(Currency currency) {
    CurrencyAnalytics b;
    b.currency = currency;
    return b;
}

}  // namespace home_test
