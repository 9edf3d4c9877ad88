/*
 * Turns the demo world into the home screen's numbers for one viewer. The viewer's visible debts
 * are gathered first, then grouped by currency, and the world's dues, payment flows and on-time
 * records are joined to them by debt id, with those the viewer can't see dropped. Amounts in
 * different currencies are never added together. The request handler picks the day and the
 * viewer's plan, counts the request and sends the result as JSON, while the demo and bulk builders
 * run the same calculation without a request.
 */
#include "tests/support/fake_api/home_routes.h"

#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/activity_routes.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/product_api.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QDateTime>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

Money iqd(qint64 amount) { return Money(amount, Currency::iqd); }
Money usd(qint64 amount) { return Money(amount, Currency::usd); }

// Pending amounts stay out of the net: 500 owed and 200 owing give a net of 300 and the side
// theyOweMe, whatever is pending. Equal amounts give settled.
CurrencySummary summary(Currency c, qint64 owed, qint64 owe, qint64 pendingIn, qint64 pendingOut, qint64 active,
                        qint64 debts) {
    CurrencySummary s;
    s.currency = c;
    s.theyOweMe = Money(owed, c);
    s.iOweThem = Money(owe, c);
    s.net = Money(owed - owe, c);
    s.direction = owed > owe ? BalanceSide::theyOweMe : owed < owe ? BalanceSide::iOweThem : BalanceSide::settled;
    s.pendingIn = Money(pendingIn, c);
    s.pendingOut = Money(pendingOut, c);
    s.activeDebts = active;
    s.debts = debts;
    return s;
}

// `offset` is in days from today, negative when late, and only one of the two day counts is set:
// -3 gives a due date three days ago and daysOverdue 3, while 0 gives daysLeft 0.
DueItem dueItem(QDate today, const Debt& d, Money amount, DueDirection direction, qint64 offset) {
    DueItem item;
    item.debtId = d.id;
    item.title = d.title;
    item.type = QString::fromLatin1(wireWordOf(d.type));
    item.friend_ = d.otherParty;
    item.amount = amount;
    item.dueDate = today.addDays(offset);
    item.direction = direction;
    if (offset >= 0) item.daysLeft = offset;
    else item.daysOverdue = -offset;
    return item;
}

MonthFlow month(QDate today, int back, Money received, Money paid, std::optional<Money> given = std::nullopt,
                std::optional<Money> got = std::nullopt) {
    // addMonths falls back to the last day of a shorter month, so one month back from 31 March is
    // still labelled "-02" and no month is skipped.
    const QDate d = today.addMonths(-back);
    return {QStringLiteral("%1-%2").arg(d.year(), 4, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')),
            received, paid, given, got};
}

// The viewer's debts as the viewer sees them, with the stored one each comes from.
QList<QPair<const StoredDebt*, Debt>> debtsOf(const DemoWorld& w, qint64 viewer) {
    // The pointers lead into w.debts, so the list must not outlive the world or a change to its
    // debts.
    QList<QPair<const StoredDebt*, Debt>> out;
    for (const StoredDebt& s : w.debts)
        if (w.sees(s, viewer)) out.append({&s, w.debtFor(s, viewer)});
    return out;
}

// An unknown id and a debt the viewer may not see give the same empty result, which callers use to
// skip the row.
std::optional<Debt> seen(const DemoWorld& w, qint64 viewer, const QString& id) {
    const StoredDebt* s = w.find(id);
    if (!s || !w.sees(*s, viewer)) return std::nullopt;
    return w.debtFor(*s, viewer);
}

bool lends(const Debt& d) { return d.myRole == DebtRole::lender; }

// The currencies the viewer has debts in, dinars first.
QList<Currency> currenciesOf(const QList<QPair<const StoredDebt*, Debt>>& debts) {
    QList<Currency> out;
    // The outer loop fixes the order, and the break adds a currency once however many debts use
    // it.
    for (const Currency c : {Currency::iqd, Currency::usd})
        for (const auto& [stored, d] : debts)
            if (d.currency == c) {
                out.append(c);
                break;
            }
    return out;
}

// The viewer's dues of one currency (all when none is given), nearest first.
QList<DueItem> duesOf(const DemoWorld& w, qint64 viewer, QDate today, bool ahead,
                      std::optional<Currency> currency = {}) {
    QList<std::pair<int, DueItem>> rows;
    for (const WorldDue& due : w.dues) {
        const auto d = seen(w, viewer, due.debtId);
        // A due of today (0 days) counts as ahead, not as overdue.
        if (!d || (due.days >= 0) != ahead || (currency && d->currency != *currency)) continue;
        rows.append({due.days, dueItem(today, *d, Money(due.amount, d->currency),
                                       lends(*d) ? DueDirection::receive : DueDirection::pay, due.days)});
    }
    // Ascending by signed days: ahead, the soonest comes first; overdue, -10 comes before -2.
    // Equal days keep the world's order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<DueItem> out;
    for (const auto& row : rows) out.append(row.second);
    return out;
}

// One month's money in one currency: what came back to the viewer, what the viewer paid, the discounts given
// and received (absent when none).
MonthFlow flowOf(const DemoWorld& w, qint64 viewer, QDate today, int back, Currency c) {
    // The viewer's role decides the side: on a debt the viewer lends, a repayment is received and
    // its discount is given; on a borrowed one, the repayment is paid and the discount is got.
    qint64 received = 0, paid = 0, given = 0, got = 0;
    for (const WorldFlow& f : w.flows) {
        const auto d = seen(w, viewer, f.debtId);
        if (!d || f.monthsBack != back || d->currency != c) continue;
        (lends(*d) ? received : paid) += f.repaid;
        (lends(*d) ? given : got) += f.discount;
    }
    // Turns a zero sum into an absent value, so a month without discounts carries none instead of
    // a 0.
    const auto optional = [c](qint64 v) { return v ? std::optional(Money(v, c)) : std::nullopt; };
    return month(today, back, Money(received, c), Money(paid, c), optional(given), optional(got));
}

}  // namespace

Dashboard dashboardFor(const DemoWorld& w, qint64 viewer, QDate today, fw::Instant now, bool welcome) {
    const auto debts = debtsOf(w, viewer);
    Dashboard d;
    // Runs across the currencies, unlike the sums inside the loop, because the plan counts lending
    // debts as one number.
    qint64 lending = 0;
    for (const Currency c : currenciesOf(debts)) {
        qint64 owed = 0, owe = 0, pendingIn = 0, pendingOut = 0, active = 0, count = 0;
        for (const auto& [stored, debt] : debts) {
            if (debt.currency != c) continue;
            ++count;
            // Remaining balances count for active debts only, and principals for pending ones
            // only. Debts in another status still raise `count`, and a pending debt without a
            // principal adds 0.
            if (debt.status == DebtStatus::active) {
                ++active;
                (lends(debt) ? owed : owe) += debt.balance.remaining.amount;
            }
            if (debt.status == DebtStatus::pending)
                (lends(debt) ? pendingIn : pendingOut) += debt.principal ? debt.principal->amount : 0;
            if (lends(debt) && (debt.status == DebtStatus::active || debt.status == DebtStatus::pending)) ++lending;
        }
        d.currencies.append(summary(c, owed, owe, pendingIn, pendingOut, active, count));
        // Inside the loop this hides the `now` parameter; the activity call after the loop uses
        // the parameter again.
        const MonthFlow now = flowOf(w, viewer, today, 0, c);
        d.thisMonth.append({c, now.received, now.paid, now.discountGiven, now.discountReceived});
    }
    d.upcoming = duesOf(w, viewer, today, true);
    d.overdue = duesOf(w, viewer, today, false);
    for (const DueItem& due : d.upcoming) {
        // The windows overlap: a due in 5 days counts in both, one in 20 days only in the month.
        // daysLeft can be read without a check because dues ahead have it set.
        d.upcomingCounts.week += *due.daysLeft <= 7;
        d.upcomingCounts.month += *due.daysLeft <= 30;
    }
    const PendingActions waiting = w.pendingFor(viewer);
    d.pendingActions = {waiting.debts.size(), waiting.entries.size(), waiting.changeRequests.size(),
                        waiting.transfers.size(), waiting.actionableCount()};
    d.recentActivity = activityFor(w, viewer, now).mid(0, 5);
    DashboardPlan plan;
    plan.code = QStringLiteral("free");
    plan.name = QStringLiteral("Free");
    plan.lending = {lending, 5};
    // The free plan is filled in first and the welcome period overrides it. The second lending
    // value is left empty here, where the free plan has 5.
    if (welcome) {
        plan.code = QStringLiteral("welcome");
        plan.name = QStringLiteral("Welcome");
        plan.lending = {lending, std::nullopt};
        plan.source = PlanSource::welcome;
        // Baghdad is three hours ahead of UTC, so 21:00 UTC on this day is 00:00 of the next day
        // there.
        const QDate last = today.addDays(11);
        // Midnight in Baghdad after the last day.
        plan.endsAt = fw::Instant::fromMillis(QDateTime(last, QTime(21, 0), Qt::UTC).toMSecsSinceEpoch());
        // The numbers follow from the dates: today to today + 11 is 12 days counting both ends,
        // and the 18 days before today make it 30. Change the offsets and these two together.
        plan.welcome = WelcomePeriod{today.addDays(-18), *plan.endsAt, last, 12, 30, false};
        plan.afterWelcome = AfterWelcome{QStringLiteral("free"), QStringLiteral("Free"), 5};
    }
    d.plan = plan;
    d.counts = {qint64(w.friendsOf(viewer).size()), qint64(debts.size())};
    return d;
}

DashboardAnalytics analyticsFor(const DemoWorld& w, qint64 viewer, QDate today) {
    const auto debts = debtsOf(w, viewer);
    DashboardAnalytics out;
    for (const Currency c : currenciesOf(debts)) {
        CurrencyAnalytics a;
        a.currency = c;
        // Oldest month first, so the current month is the last of the six. Months without payments
        // are kept with zero amounts.
        for (int back = 5; back >= 0; --back) a.months.append(flowOf(w, viewer, today, back, c));
        // What is still owed, by type and by person, over the active debts.
        QMap<qint64, FriendBalance> oweMe, iOwe;
        QList<qint64> order;
        // The loop order is the order of the shares in the answer, and a type without active debts
        // is left out.
        for (const DebtType type : {DebtType::oneTime, DebtType::open, DebtType::installment}) {
            TypeShare share{type, 0, Money(0, c), Money(0, c)};
            for (const auto& [stored, debt] : debts) {
                if (debt.currency != c || debt.status != DebtStatus::active || debt.type != type) continue;
                ++share.debts;
                const qint64 left = debt.balance.remaining.amount;
                (lends(debt) ? share.owedToMe : share.iOwe).amount += left;
                auto& people = lends(debt) ? oweMe : iOwe;
                // A person is entered with zero once and then added to, so two debts of 300 and
                // 200 with the same person end as one row of 500 with 2 debts.
                if (!people.contains(debt.otherParty.id))
                    people.insert(debt.otherParty.id, {debt.otherParty, Money(0, c), 0});
                people[debt.otherParty.id].amount.amount += left;
                people[debt.otherParty.id].debts += 1;
            }
            if (share.debts > 0) a.byType.append(share);
        }
        // The map yields people by ascending id and the sort is stable, so equal amounts stay in
        // id order and the result is the same on each run.
        const auto most = [](const QMap<qint64, FriendBalance>& people) {
            QList<FriendBalance> list = people.values();
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& x, const auto& y) { return x.amount.amount > y.amount.amount; });
            return list;
        };
        a.topOweMe = most(oweMe);
        a.topIOwe = most(iOwe);
        for (const DueItem& due : duesOf(w, viewer, today, true, c)) {
            const bool in = due.direction == DueDirection::receive;
            // Comparing with the last day alone is enough because duesOf returns the rows in date
            // order; unsorted rows would give the same date twice.
            if (!a.timeline.isEmpty() && a.timeline.last().date == due.dueDate) {
                TimelineDay& day = a.timeline.last();
                (in ? day.receive : day.pay).amount += due.amount.amount;
                ++day.count;
            } else {
                a.timeline.append({due.dueDate, in ? due.amount : Money(0, c), in ? Money(0, c) : due.amount, 1});
            }
        }
        // Records of several debts add up: 2 of 3 and 4 of 5 give 6 of 8. They go to the other
        // party's side when the viewer lends, otherwise to the viewer's own.
        for (const WorldOnTime& t : w.onTime) {
            const auto d = seen(w, viewer, t.debtId);
            if (!d || d->currency != c) continue;
            OnTime& side = lends(*d) ? a.onTimeToMe : a.onTimeByMe;
            side.onTime += t.onTime;
            side.total += t.total;
        }
        out.currencies.append(a);
    }
    return out;
}

// Runs on a finished dashboard, whose plan names and activity sentences are looked up by their
// English text.
void localize(Dashboard& d, DemoLanguage language) {
    if (d.plan) {
        d.plan->name = say(language, d.plan->name);
        if (d.plan->afterWelcome) d.plan->afterWelcome->name = say(language, d.plan->afterWelcome->name);
    }
    for (GlobalActivity& a : d.recentActivity) a.activity.description = say(language, a.activity.description);
}

Dashboard demoDashboard(QDate today, bool welcome) {
    // The API lives only for this call; the dashboard is returned by value. The demo debts have to
    // be served before the world is read.
    ProductApi api;
    api.serveDemoDebts();
    return dashboardFor(api.world(), DemoWorld::kShilan, today, AppClock::now(), welcome);
}

DashboardAnalytics demoAnalytics(QDate today) {
    ProductApi api;
    api.serveDemoDebts();
    return analyticsFor(api.world(), DemoWorld::kShilan, today);
}

Dashboard bulkDashboard(QDate today, int dues) {
    Dashboard d = demoDashboard(today);
    // The overdue rows and the counts are replaced; balances, dues ahead, activity and plan stay
    // those of the demo dashboard.
    d.overdue.clear();
    const PublicUser people[] = {demoPerson(101, "Aram Karim"), demoPerson(103, "Dilan Hassan"),
                                 demoPerson(104, "Hawre Omar"), demoPerson(107, "Nasreen Ali", true),
                                 demoPerson(108, "Karwan Salih")};
    // The rows depend on `i` alone, so runs can be compared. Row 0 is 1'000 in dollars to receive,
    // 1 day late; row 1 is 10'500 in dinars to pay, 2 days late. Lateness runs from 1 to 60 days
    // and then starts again.
    for (int i = 0; i < dues; ++i) {
        const bool dollars = i % 3 == 0;
        const QByteArray id = "dbt_bulk_" + QByteArray::number(i + 1);
        Debt debt;
        debt.id = QString::fromLatin1(id);
        debt.title = QStringLiteral("Installment");
        debt.type = DebtType::installment;
        debt.otherParty = people[i % 5];
        d.overdue.append(dueItem(today, debt, dollars ? usd(1'000 + i * 10) : iqd(10'000 + i * 500),
                                 i % 2 ? DueDirection::pay : DueDirection::receive, -(1 + i % 60)));
    }
    d.counts = {40, dues};
    return d;
}

std::optional<Answer> HomeRoutes::handle(const RecordedRequest& r, const DemoWorld& world, qint64 viewer) {
    if (r.method != "GET") return std::nullopt;
    // Setting `today` fixes the day for both routes; the activity still takes its time from the
    // clock.
    const QDate day = today.value_or(baghdadToday());
    if (r.rawPath == "/api/v1/dashboard") {
        ++dashboardRequests;
        Dashboard d = dashboardFor(world, viewer, day, AppClock::now(), viewer == kWelcomeAccount);
        if (d.plan && d.plan->welcome) d.plan->welcome->introSeen = welcomeSeen.contains(viewer);
        // An empty std::function throws when called, so the suggestion is left alone until
        // shopModeOf is set.
        if (viewer == DemoWorld::kShilan && shopModeOf) d.shopModeSuggested = !shopModeOf(viewer);
        // Has to come before toJson, which writes the texts as they stand.
        localize(d, languageOf(r));
        return Answer::envelope(d.toJson());
    }
    if (r.rawPath == "/api/v1/dashboard/analytics") {
        ++analyticsRequests;
        return Answer::envelope(analyticsFor(world, viewer, day).toJson());
    }
    return std::nullopt;
}

}  // namespace fake_api
