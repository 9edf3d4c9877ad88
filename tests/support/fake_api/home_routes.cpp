#include "tests/support/fake_api/home_routes.h"

#include "app/core/utils/baghdad_calendar.h"
#include "tests/support/fake_api/demo_texts.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QDateTime>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

Money iqd(qint64 amount) { return Money(amount, Currency::iqd); }
Money usd(qint64 amount) { return Money(amount, Currency::usd); }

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

DueItem dueItem(QDate today, const char* id, const char* title, const char* type, const PublicUser& who, Money amount,
                DueDirection direction, qint64 offset) {
    DueItem d;
    d.debtId = QString::fromLatin1(id);
    d.title = QString::fromUtf8(title);
    d.type = QString::fromLatin1(type);
    d.friend_ = who;
    d.amount = amount;
    d.dueDate = today.addDays(offset);
    d.direction = direction;
    if (offset >= 0) d.daysLeft = offset;
    else d.daysOverdue = -offset;
    return d;
}

GlobalActivity activity(QDate today, qint64 id, const char* action, const PublicUser& actor, const char* description,
                        const char* debtId, const char* title, const char* type, Currency c, qint64 minutesAgo) {
    GlobalActivity a;
    a.activity.id = id;
    a.activity.action = QString::fromLatin1(action);
    a.activity.actor = actor;
    a.activity.description = QString::fromUtf8(description);
    // Noon in Baghdad of today, less the minutes.
    const qint64 noon = QDateTime(today, QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();
    a.activity.createdAt = fw::Instant::fromMillis(noon - minutesAgo * 60'000);
    a.debt.id = QString::fromLatin1(debtId);
    a.debt.title = QString::fromUtf8(title);
    a.debt.type = QString::fromLatin1(type);
    a.debt.currency = c;
    a.debt.otherParty = actor;
    return a;
}

PublicUser aram() { return demoPerson(101, "Aram Karim"); }
PublicUser dilan() { return demoPerson(103, "Dilan Hassan"); }
PublicUser hawre() { return demoPerson(104, "Hawre Omar"); }
PublicUser nasreen() { return demoPerson(107, "Nasreen Ali", true); }
PublicUser karwan() { return demoPerson(108, "Karwan Salih"); }

MonthFlow month(QDate today, int back, Money received, Money paid, std::optional<Money> given = std::nullopt,
                std::optional<Money> got = std::nullopt) {
    const QDate d = today.addMonths(-back);
    return {QStringLiteral("%1-%2").arg(d.year(), 4, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0')),
            received, paid, given, got};
}

TimelineDay day(QDate today, qint64 offset, Money receive, Money pay, qint64 count = 1) {
    return {today.addDays(offset), receive, pay, count};
}

}  // namespace

Dashboard demoDashboard(QDate today, bool welcome) {
    Dashboard d;
    d.currencies = {summary(Currency::iqd, 1'025'000, 270'000, 900'000, 0, 4, 7),
                    summary(Currency::usd, 0, 80'000, 0, 9'000, 1, 5)};
    d.thisMonth = {{Currency::iqd, iqd(250'000), iqd(50'000), iqd(5'000), std::nullopt},
                   {Currency::usd, usd(0), usd(20'000), std::nullopt, std::nullopt}};
    d.upcoming = {
        dueItem(today, "dbt_demo_1", "Car repair", "one_time", aram(), iqd(250'000), DueDirection::receive, 3),
        dueItem(today, "dbt_demo_2", "Laptop", "installment", dilan(), usd(20'000), DueDirection::pay, 5),
        dueItem(today, "dbt_demo_12", "Generator share", "installment", aram(), iqd(100'000), DueDirection::receive, 12),
        dueItem(today, "dbt_demo_11", "Shop credit", "open", nasreen(), iqd(50'000), DueDirection::pay, 20),
        dueItem(today, "dbt_demo_3", "Groceries tab", "open", hawre(), iqd(30'000), DueDirection::receive, 26),
    };
    d.upcomingCounts = {2, 5};
    d.overdue = {
        dueItem(today, "dbt_demo_3", "Groceries tab", "open", hawre(), iqd(125'000), DueDirection::receive, -4),
        dueItem(today, "dbt_demo_2", "Laptop", "installment", dilan(), usd(20'000), DueDirection::pay, -1),
    };
    d.pendingActions = {2, 1, 0, 0, 3};
    d.recentActivity = {
        activity(today, 9005, "entry_created", aram(), "Aram Karim recorded a payment of 250,000 IQD", "dbt_demo_1",
                 "Car repair", "one_time", Currency::iqd, 20),
        activity(today, 9004, "debt_created", karwan(), "Karwan Salih asked you to accept 900,000 IQD", "dbt_demo_5",
                 "Fridge", "installment", Currency::iqd, 180),
        activity(today, 9003, "entry_confirmed", dilan(), "Dilan Hassan confirmed your payment of $200.00",
                 "dbt_demo_2", "Laptop", "installment", Currency::usd, 60 * 26),
        activity(today, 9002, "change_requested", nasreen(), "Nasreen Ali asked to extend the due date",
                 "dbt_demo_11", "Shop credit", "open", Currency::iqd, 60 * 50),
        activity(today, 9001, "debt_accepted", hawre(), "Hawre Omar accepted the debt of 185,000 IQD", "dbt_demo_3",
                 "Groceries tab", "open", Currency::iqd, 60 * 24 * 6),
    };
    DashboardPlan plan;
    plan.code = QStringLiteral("free");
    plan.name = QStringLiteral("Free");
    plan.lending = {4, 5};
    if (welcome) {
        plan.code = QStringLiteral("welcome");
        plan.name = QStringLiteral("Welcome");
        plan.lending = {4, std::nullopt};
        plan.source = PlanSource::welcome;
        const QDate last = today.addDays(11);
        // Midnight in Baghdad after the last day.
        plan.endsAt = fw::Instant::fromMillis(QDateTime(last, QTime(21, 0), Qt::UTC).toMSecsSinceEpoch());
        plan.welcome = WelcomePeriod{today.addDays(-18), *plan.endsAt, last, 12, 30, false};
        plan.afterWelcome = AfterWelcome{QStringLiteral("free"), QStringLiteral("Free"), 5};
    }
    d.plan = plan;
    d.counts = {12, 12};
    return d;
}

DashboardAnalytics demoAnalytics(QDate today) {
    CurrencyAnalytics dinars;
    dinars.currency = Currency::iqd;
    dinars.months = {month(today, 5, iqd(150'000), iqd(40'000)),
                     month(today, 4, iqd(320'000), iqd(90'000), iqd(10'000)),
                     month(today, 3, iqd(90'000), iqd(210'000)),
                     month(today, 2, iqd(410'000), iqd(60'000), std::nullopt, iqd(5'000)),
                     month(today, 1, iqd(275'000), iqd(150'000)),
                     month(today, 0, iqd(250'000), iqd(50'000), iqd(5'000))};
    dinars.byType = {{DebtType::oneTime, 2, iqd(500'000), iqd(0)},
                     {DebtType::open, 2, iqd(125'000), iqd(270'000)},
                     {DebtType::installment, 3, iqd(400'000), iqd(0)}};
    dinars.topOweMe = {{aram(), iqd(900'000), 2}, {hawre(), iqd(125'000), 1}};
    dinars.topIOwe = {{nasreen(), iqd(270'000), 1}};
    dinars.timeline = {day(today, 3, iqd(250'000), iqd(0)), day(today, 12, iqd(100'000), iqd(0)),
                       day(today, 20, iqd(0), iqd(50'000)), day(today, 26, iqd(30'000), iqd(0))};
    dinars.onTimeToMe = {7, 9};
    dinars.onTimeByMe = {2, 3};

    CurrencyAnalytics dollars;
    dollars.currency = Currency::usd;
    dollars.months = {month(today, 5, usd(0), usd(0)),       month(today, 4, usd(6'450), usd(0)),
                      month(today, 3, usd(0), usd(20'000)),  month(today, 2, usd(0), usd(20'000)),
                      month(today, 1, usd(0), usd(0)),       month(today, 0, usd(0), usd(20'000))};
    dollars.byType = {{DebtType::installment, 1, usd(0), usd(80'000)}};
    dollars.topIOwe = {{dilan(), usd(80'000), 1}};
    dollars.timeline = {day(today, 5, usd(0), usd(20'000))};
    dollars.onTimeByMe = {3, 4};
    return {{dinars, dollars}};
}

Dashboard bulkDashboard(QDate today, int dues) {
    Dashboard d = demoDashboard(today);
    d.overdue.clear();
    const PublicUser people[] = {aram(), dilan(), hawre(), nasreen(), karwan()};
    for (int i = 0; i < dues; ++i) {
        const bool dollars = i % 3 == 0;
        const QByteArray id = "dbt_bulk_" + QByteArray::number(i + 1);
        d.overdue.append(dueItem(today, id.constData(), "Installment", "installment", people[i % 5],
                                 dollars ? usd(1'000 + i * 10) : iqd(10'000 + i * 500),
                                 i % 2 ? DueDirection::pay : DueDirection::receive, -(1 + i % 60)));
    }
    d.counts = {40, dues};
    return d;
}

std::optional<Answer> HomeRoutes::handle(const RecordedRequest& r, std::optional<qint64> account) {
    if (r.method != "GET") return std::nullopt;
    const QDate day = today.value_or(baghdadToday());
    if (r.rawPath == "/api/v1/dashboard") {
        ++dashboardRequests;
        Dashboard d = demoDashboard(day, account == kWelcomeAccount);
        // The plan's names in the request's language.
        const DemoLanguage language = languageOf(r);
        if (d.plan) {
            d.plan->name = say(language, d.plan->name);
            if (d.plan->afterWelcome) d.plan->afterWelcome->name = say(language, d.plan->afterWelcome->name);
        }
        for (GlobalActivity& a : d.recentActivity) a.activity.description = say(language, a.activity.description);
        return Answer::envelope(d.toJson());
    }
    if (r.rawPath == "/api/v1/dashboard/analytics") {
        ++analyticsRequests;
        return Answer::envelope(demoAnalytics(day).toJson());
    }
    return std::nullopt;
}

}  // namespace fake_api
