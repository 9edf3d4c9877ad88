/*
 * Answers GET requests for reports from an in-memory DemoWorld, as JSON, CSV or a small PDF, and
 * builds demo data and oversized payloads for those reports. ReportRoutes::handle takes the report
 * name from the last path segment, askOf turns the query into an Ask, and seenDebts gathers the
 * debts and entries that the viewer sees and the filters let through. reportOf then picks one
 * block builder by name, and blocks runs it per currency, leaving out a currency whose builder
 * returns nothing. The CSV is flattened from the finished JSON, so its amounts match it. The debts
 * of seedReportDemo show up only if it has run on the world before the request.
 */
#include "tests/support/fake_api/report_routes.h"

#include "app/core/network/json_reader.h"
#include "app/core/utils/baghdad_calendar.h"
#include "framework/platform/app_clock.h"
#include "tests/support/fake_api/debt_write_routes.h"
#include "tests/support/fake_api/ledger.h"
#include "tests/support/fake_api/route_helpers.h"

#include <QDateTime>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace fake_api {

namespace {

using json = nlohmann::ordered_json;

// handle answers 404 for a word outside this list. A word added here also needs its own branch in
// reportOf, because the last branch there takes whatever is left and serves it as the installments
// report.
const QStringList kWords{"summary", "by-friend", "statement", "payments",
                         "monthly", "upcoming",  "overdue",   "installments"};

json money(qint64 amount, Currency c) { return Money(amount, c).toJson(); }
// The sign is read from the viewer's side: 500 gives "they_owe_me", -500 gives "i_owe_them", and
// exactly 0 gives "settled_up".
const char* directionOf(qint64 net) { return net > 0 ? "they_owe_me" : net < 0 ? "i_owe_them" : "settled_up"; }
json personJson(const PublicUser& p) { return p.toJson(); }

// What the request asks for, read once.
struct Ask {
    // Read once per request, so that installment schedules and days left or late within one report
    // are worked out from the same day, even if midnight passes meanwhile.
    QDate today;
    std::optional<QDate> from, to;
    std::optional<int> days;
    QStringList currencies, types, statuses;
    std::optional<QString> role;
    std::optional<QString> amountMin, amountMax;
    // Lets deleted debts through passes and deleted entries into Seen::entries. Builders that add
    // up payments must therefore check the entry status themselves.
    bool includeDeleted = false;
    QSet<qint64> friends;
    std::optional<qint64> friendId;
    QString sort, group;
    bool schedules = false;

    // Both ends belong to the period, and a missing end leaves that side open: with from = 1 March
    // and no to, 1 March and every later day are inside.
    bool inPeriod(const QDate& d) const { return (!from || d >= *from) && (!to || d <= *to); }
};

// An empty value gives an empty list, which the filters read as "no limit". Splitting it would
// give a list holding one empty string, and a filter with that list would match no debt.
QStringList listOf(const RecordedRequest& r, const char* key) {
    const QString v = queryValue(r, QString::fromLatin1(key));
    return v.isEmpty() ? QStringList() : v.split(u',');
}

Ask askOf(const RecordedRequest& r) {
    Ask a;
    a.today = baghdadToday();
    // An unreadable date is treated like one that was not sent, so it widens the period instead of
    // failing the request. For the monthly report, which needs both ends, it leaves no blocks at
    // all.
    const auto dateOf = [&](const char* key) -> std::optional<QDate> {
        const QString v = queryValue(r, QString::fromLatin1(key));
        if (v.isEmpty()) return std::nullopt;
        try {
            return parseIsoDate(v);
        } catch (const IsoDateError&) { return std::nullopt; }
    };
    a.from = dateOf("from");
    a.to = dateOf("to");
    // A value that is not a number becomes 0 through toInt, which limits the upcoming report to
    // debts due today. An absent one leaves days unset, and from and to apply instead.
    if (const QString d = queryValue(r, QStringLiteral("days")); !d.isEmpty()) a.days = d.toInt();
    a.currencies = listOf(r, "currency");
    a.types = listOf(r, "type");
    a.statuses = listOf(r, "status");
    if (const QString v = queryValue(r, QStringLiteral("role")); !v.isEmpty()) a.role = v;
    if (const QString v = queryValue(r, QStringLiteral("amount_min")); !v.isEmpty()) a.amountMin = v;
    if (const QString v = queryValue(r, QStringLiteral("amount_max")); !v.isEmpty()) a.amountMax = v;
    a.includeDeleted = queryValue(r, QStringLiteral("include_deleted")) == QLatin1String("1");
    // toLongLong turns text that is not a number into 0. That id still makes the set non-empty, so
    // the friend filter stays in force.
    for (const QString& id : listOf(r, "friends")) a.friends.insert(id.toLongLong());
    if (const QString f = queryValue(r, QStringLiteral("friend")); !f.isEmpty()) a.friendId = f.toLongLong();
    a.sort = queryValue(r, QStringLiteral("sort"));
    a.group = queryValue(r, QStringLiteral("group"));
    a.schedules = queryValue(r, QStringLiteral("schedules")) == QLatin1String("1");
    return a;
}

// A debt and its entries as the viewer sees them, and an installment debt's schedule.
struct Seen {
    Debt debt;
    // Confirmed entries, plus deleted ones when the request asks for them, oldest first. Entries
    // in another state, such as pending, are left out.
    QList<Entry> entries;
    // Stays empty for debts of another type than installment.
    QList<Installment> installments;
};

// The filters are joined by "and", while the values inside one list are joined by "or":
// currency=IQD,USD with type=open keeps open debts in either currency. A filter that was not sent
// lets everything through.
bool passes(const Ask& a, const Debt& d) {
    if (d.deletedAt && !a.includeDeleted) return false;
    if (!a.currencies.isEmpty() && !a.currencies.contains(d.currency.code())) return false;
    if (!a.types.isEmpty() && !a.types.contains(QString::fromLatin1(wireWordOf(d.type)))) return false;
    if (!a.statuses.isEmpty() && !a.statuses.contains(QString::fromLatin1(wireWordOf(d.status)))) return false;
    // A debt that has no role for the viewer fails this filter whichever role is asked for. The
    // null check must come before myRole is read.
    if (a.role && (!d.myRole || QString::fromLatin1(wireWordOf(*d.myRole)) != *a.role)) return false;
    if (!a.friends.isEmpty() && !a.friends.contains(d.otherParty.id)) return false;
    // A debt without a principal, as seedReportDemo makes the open ones, counts as 0 here. Any
    // minimum above 0 drops it, while a maximum of 0 or more keeps it.
    const qint64 principal = d.principal ? d.principal->amount : 0;
    // The limit arrives as text and is parsed in the debt's own currency, since the same text can
    // stand for different minor amounts in two currencies. A limit that does not parse is ignored,
    // and a principal equal to the limit passes.
    if (a.amountMin)
        if (const auto min = Money::parseMinor(*a.amountMin, d.currency); min && principal < *min) return false;
    if (a.amountMax)
        if (const auto max = Money::parseMinor(*a.amountMax, d.currency); max && principal > *max) return false;
    return true;
}

// Builds the input shared by all reports: visibility first, then the debt as this viewer sees it,
// then the filters. The filters need the converted debt because role and other party depend on who
// is looking. The period is not applied here, since a statement needs the entries before it for
// its opening balance.
QList<Seen> seenDebts(const DemoWorld& world, qint64 viewer, const Ask& a) {
    QList<Seen> out;
    for (const StoredDebt& s : world.debts) {
        if (!world.sees(s, viewer)) continue;
        Seen seen{world.debtFor(s, viewer), {}, {}};
        if (!passes(a, seen.debt)) continue;
        // Keeps entries of every status for ledgerInstallments, while seen.entries holds just
        // those the reports show. The entry is copied into seen.entries before it is moved into
        // this list; the other order would copy an emptied value.
        QList<Entry> all;
        for (const json& e : s.entries) {
            Entry entry = world.entryFor(s, e, viewer);
            if (entry.status == EntryStatus::confirmed || (a.includeDeleted && entry.status == EntryStatus::deleted))
                seen.entries.append(entry);
            all.append(std::move(entry));
        }
        // Stored entries can be newest first, as seedReportDemo writes them. paymentsBlock relies
        // on this sort to list one debt's payments in date order within a group.
        std::sort(seen.entries.begin(), seen.entries.end(),
                  [](const Entry& x, const Entry& y) { return x.occurredAt < y.occurredAt; });
        // Worked out against the day read in askOf, so the status of the parts and the days in the
        // same answer agree.
        if (seen.debt.type == DebtType::installment)
            seen.installments = ledgerInstallments(world, seen.debt, all, a.today);
        out.append(std::move(seen));
    }
    return out;
}

// What an entry moves, seen from the viewer: positive when the other side owes the viewer more after it.
qint64 signedEffect(const Entry& e) {
    // A discount lowers the debt just like cash, so it is added for payments: a payment of 90000
    // with a discount of 10000 moves 100000. For a charge the discount is left out.
    const qint64 total = e.amount.amount + (e.kind == EntryKind::payment ? e.discount().amount : 0);
    // Outgoing money raises what the other side owes the viewer. A lender's charge of 500000 gives
    // +500000, and the 100000 that comes back gives -100000.
    return e.direction == MoneyFlow::outgoing ? total : -total;
}
// Puts the direction of the balance into the sign, so that callers can split debts into owed and
// owing by comparing with 0. Any other direction counts as 0.
qint64 signedRemaining(const Debt& d) {
    if (d.balance.direction == BalanceDirection::theyOweMe) return d.balance.remaining.amount;
    if (d.balance.direction == BalanceDirection::iOweThem) return -d.balance.remaining.amount;
    return 0;
}
// A debt must be active and not deleted to count towards balances and dues. Deleted debts may be
// listed on request, but through this check their remaining amounts stay out of those sums.
bool active(const Debt& d) { return d.status == DebtStatus::active && !d.deletedAt; }

json debtJson(const Debt& d) {
    return {{"id", d.id.toStdString()},
            {"reference", d.reference.toStdString()},
            {"title", d.title.toStdString()},
            {"type", wireWordOf(d.type)},
            {"deleted", d.deletedAt.has_value()}};
}

using BlockOf = std::function<std::optional<json>(Currency, const QList<Seen>&)>;

// Runs the builder once for dinars and once for dollars, in that fixed order, because amounts of
// different currencies must not be added together. A report with nothing to show ends up with an
// empty array, not null.
json blocks(const QList<Seen>& debts, const BlockOf& of) {
    json out = json::array();
    for (Currency c : {Currency(Currency::iqd), Currency(Currency::usd)}) {
        // The builder gets this copy by reference, and some builders keep pointers into it while
        // they sort or group. It has to live until the builder returns, and the builder must not
        // change it.
        QList<Seen> mine;
        for (const Seen& s : debts)
            if (s.debt.currency == c) mine.append(s);
        if (auto block = of(c, mine)) {
            // The currency goes in first and the block is merged after it. The JSON type keeps
            // insertion order, so "currency" leads each block.
            json b = {{"currency", c.code().toStdString()}};
            b.update(*block);
            out.push_back(std::move(b));
        }
    }
    return out;
}

// Running sums of one currency, shared by the summary and monthly reports so that both count flows
// by the same rules. The caller must pass debts of a single currency, since the sums are plain
// numbers.
struct Totals {
    qint64 lent = 0, borrowed = 0, received = 0, paid = 0, given = 0, got = 0, newDebts = 0;
    // The test is applied to two different dates: the day the debt was created decides whether its
    // principal counts, and the day of each payment decides for that payment. An old debt can thus
    // add payments to a month without being new in it.
    void add(const Seen& s, const std::function<bool(const QDate&)>& when) {
        const Debt& d = s.debt;
        // createdAt is a moment in time, so it is turned into a Baghdad calendar day before it
        // meets the period. Entries already carry a plain date.
        if (when(baghdadDate(d.createdAt))) {
            ++newDebts;
            const qint64 principal = d.principal ? d.principal->amount : 0;
            (d.myRole == DebtRole::lender ? lent : borrowed) += principal;
        }
        for (const Entry& e : s.entries) {
            // The status check matters when deleted entries were asked for: they are in the list
            // to be shown, but their money must not be counted.
            if (e.kind != EntryKind::payment || !when(e.occurredAt) || e.status != EntryStatus::confirmed) continue;
            // Takes paidAmount when the payment has one and falls back to the entry's amount. The
            // discount is kept out of the cash and summed on its own below.
            const qint64 cash = e.paidAmount ? e.paidAmount->amount : e.amount.amount;
            // Whoever receives a payment is the one who grants its discount. An incoming payment
            // of 0 with a discount of 25000 adds nothing to received and 25000 to given.
            if (e.direction == MoneyFlow::incoming) {
                received += cash;
                given += e.discount().amount;
            } else {
                paid += cash;
                got += e.discount().amount;
            }
        }
    }
    json flows(Currency c) const {
        return {{"lent", money(lent, c)}, {"borrowed", money(borrowed, c)},    {"received", money(received, c)},
                {"paid", money(paid, c)}, {"discount_given", money(given, c)}, {"discount_received", money(got, c)}};
    }
};

// Mixes two views on purpose: balances and pending amounts are as they stand now, whatever the
// period, while flows and counts cover the period asked for.
std::optional<json> summaryBlock(const Ask& a, Currency c, const QList<Seen>& debts) {
    if (debts.isEmpty()) return std::nullopt;
    qint64 owed = 0, owe = 0, pendingIn = 0, pendingOut = 0;
    Totals t;
    QMap<QString, qint64> counts;
    for (const Seen& s : debts) {
        if (active(s.debt)) {
            // The sign picks the sum and the absolute value is added, so both sums stay at or
            // above 0. A remaining amount of 0 falls to owe and changes nothing.
            const qint64 r = signedRemaining(s.debt);
            (r > 0 ? owed : owe) += std::abs(r);
        }
        pendingIn += s.debt.balance.pendingIn.amount;
        pendingOut += s.debt.balance.pendingOut.amount;
        t.add(s, [&](const QDate& d) { return a.inPeriod(d); });
        // Counts debts by the day they were created. A deleted debt goes under "deleted" whatever
        // its status says, so no debt is counted twice.
        if (a.inPeriod(baghdadDate(s.debt.createdAt)))
            counts[QString::fromLatin1(s.debt.deletedAt ? "deleted" : wireWordOf(s.debt.status))] += 1;
    }
    json countJson = json::object();
    // QMap walks its keys in order, so the statuses come out alphabetically and the answer does
    // not depend on the order of the debts. A status without debts has no key.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) countJson[it.key().toStdString()] = it.value();
    return json{{"they_owe_me", money(owed, c)},
                {"i_owe_them", money(owe, c)},
                {"net", money(owed - owe, c)},
                {"direction", directionOf(owed - owe)},
                {"pending_in", money(pendingIn, c)},
                {"pending_out", money(pendingOut, c)},
                {"flows", t.flows(c)},
                {"counts", countJson}};
}

// Makes one row per other party and then sorts the rows. The totals are added up from the rows, so
// they cannot differ from what is listed.
std::optional<json> byFriendBlock(const Ask& a, Currency c, const QList<Seen>& debts) {
    if (debts.isEmpty()) return std::nullopt;
    struct Row {
        PublicUser person;
        qint64 owed = 0, owe = 0, debts = 0;
    };
    QMap<qint64, Row> rows;
    for (const Seen& s : debts) {
        Row& row = rows[s.debt.otherParty.id];
        row.person = s.debt.otherParty;
        // Counted before the check for active debts, so a friend whose debts are all settled still
        // gets a row, with a debt count and zero amounts.
        ++row.debts;
        if (!active(s.debt)) continue;
        const qint64 r = signedRemaining(s.debt);
        (r > 0 ? row.owed : row.owe) += std::abs(r);
    }
    // values() comes back ordered by friend id, and the stable sort keeps that order for equal
    // rows, so ties give the same result on each request.
    QList<Row> list = rows.values();
    std::stable_sort(list.begin(), list.end(), [&](const Row& x, const Row& y) {
        // Names sort by the locale's rules. "i_owe" puts the lowest net first and any other value
        // the highest: nets of 300, 0 and -200 start with -200 under "i_owe" and with 300
        // otherwise.
        if (a.sort == QLatin1String("name")) return x.person.name.localeAwareCompare(y.person.name) < 0;
        if (a.sort == QLatin1String("i_owe")) return x.owed - x.owe < y.owed - y.owe;
        return x.owed - x.owe > y.owed - y.owe;
    });
    json out = json::array();
    qint64 owed = 0, owe = 0;
    for (const Row& row : list) {
        owed += row.owed;
        owe += row.owe;
        out.push_back({{"friend", personJson(row.person)},
                       {"they_owe_me", money(row.owed, c)},
                       {"i_owe_them", money(row.owe, c)},
                       {"net", money(row.owed - row.owe, c)},
                       {"direction", directionOf(row.owed - row.owe)},
                       {"debts", row.debts}});
    }
    return json{{"rows", out},
                {"totals",
                 {{"they_owe_me", money(owed, c)},
                  {"i_owe_them", money(owe, c)},
                  {"net", money(owed - owe, c)},
                  {"direction", directionOf(owed - owe)}}}};
}

// Lists one friend's entries across debts with a running balance. handle refuses the request when
// no friend is given; without that check the comparison with an empty friendId would match no
// debt. A friend with entries only outside the period still gets a block, with no rows and equal
// opening and closing balances.
std::optional<json> statementBlock(const Ask& a, Currency c, const QList<Seen>& debts) {
    // Pointers are enough because the debts outlive this call. Each entry travels with its debt,
    // which the row needs for its title and reference.
    QList<std::pair<const Seen*, const Entry*>> all;
    for (const Seen& s : debts)
        if (s.debt.otherParty.id == a.friendId)
            for (const Entry& e : s.entries) all.append({&s, &e});
    if (all.isEmpty()) return std::nullopt;
    // Merges the entries of several debts into one timeline, which the running balance depends on.
    // Being stable, the sort keeps the order of the debts for entries of the same day.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& x, const auto& y) { return x.second->occurredAt < y.second->occurredAt; });
    // Starts at 0 and first takes in the confirmed entries before the period, which gives the
    // opening balance. Without a from date nothing lies before the period, so it opens at 0.
    qint64 balance = 0, received = 0, paid = 0, given = 0, got = 0;
    for (const auto& [s, e] : all)
        if (a.from && e->occurredAt < *a.from && e->status == EntryStatus::confirmed) balance += signedEffect(*e);
    const qint64 opening = balance;
    json rows = json::array();
    for (const auto& [s, e] : all) {
        if (!a.inPeriod(e->occurredAt)) continue;
        const bool deleted = e->status == EntryStatus::deleted;
        // A lender's charge of 500000 followed by payments of 90000 with 10000 off and of 0 with
        // 25000 off gives 500000, 400000 and 375000. A deleted payment of 50000 after them is
        // listed with the balance still at 375000.
        if (!deleted) balance += signedEffect(*e);
        const char* kind = e->kind == EntryKind::payment ? "payment"
                           : e->isDownPayment            ? "down_payment"
                           : e->isPrincipal              ? "principal"
                                                         : "charge";
        const bool in = e->direction == MoneyFlow::incoming;
        // Charges move the balance but are not cash received or paid, so these totals take
        // payments alone and skip the deleted ones.
        if (e->kind == EntryKind::payment && !deleted) {
            (in ? received : paid) += e->paidAmount ? e->paidAmount->amount : e->amount.amount;
            (in ? given : got) += e->discount().amount;
        }
        rows.push_back({{"date", isoDate(e->occurredAt).toStdString()},
                        {"debt", debtJson(s->debt)},
                        {"kind", kind},
                        {"direction", in ? "received" : "paid"},
                        {"amount", e->amount.toJson()},
                        {"discount", e->discount().toJson()},
                        {"balance", money(balance, c)},
                        {"balance_direction", directionOf(balance)},
                        {"deleted", deleted}});
    }
    const auto pair = [&](qint64 v) { return json{{"net", money(v, c)}, {"direction", directionOf(v)}}; };
    return json{{"opening", pair(opening)},
                {"closing", pair(balance)},
                {"rows", rows},
                {"totals",
                 {{"received", money(received, c)},
                  {"paid", money(paid, c)},
                  {"discount_given", money(given, c)},
                  {"discount_received", money(got, c)}}}};
}

// The first day of the group a date falls in.
QDate groupStart(const QDate& d, const QString& group) {
    if (group == QLatin1String("day")) return d;
    // Qt numbers Monday as 1 and Sunday as 7, so weeks start on Monday: a Wednesday goes back 1 -
    // 3 = -2 days and a Sunday goes back 6.
    if (group == QLatin1String("week")) return d.addDays(1 - d.dayOfWeek());
    // Any other word groups by month, so an unknown one does not fail.
    return QDate(d.year(), d.month(), 1);
}
// Expects a date that groupStart returned for the same group word. For a month, the last day comes
// from stepping to the next first and back one day, which handles 28 to 31 days: 1 February 2024
// gives 29 February.
QDate groupEnd(const QDate& start, const QString& group) {
    if (group == QLatin1String("day")) return start;
    if (group == QLatin1String("week")) return start.addDays(6);
    return start.addMonths(1).addDays(-1);
}

// Files each payment in the period under the first day of its group, then builds groups and totals
// in one pass. Days, weeks or months without a payment get no group.
std::optional<json> paymentsBlock(const Ask& a, Currency c, const QList<Seen>& debts) {
    const QString group = a.group.isEmpty() ? QStringLiteral("month") : a.group;
    // The map sorts by start date, which the backward walk below relies on. Inside a group,
    // payments stand debt by debt, in date order within each debt.
    QMap<QDate, QList<std::pair<const Seen*, const Entry*>>> groups;
    for (const Seen& s : debts)
        for (const Entry& e : s.entries)
            if (e.kind == EntryKind::payment && a.inPeriod(e.occurredAt))
                groups[groupStart(e.occurredAt, group)].append({&s, &e});
    if (groups.isEmpty()) return std::nullopt;
    json list = json::array();
    qint64 received = 0, paid = 0, given = 0, got = 0, count = 0;
    // Newest group first, as the server lists them.
    for (auto it = groups.cend(); it != groups.cbegin();) {
        // cend() points past the last group, so the step back has to come before the first read.
        --it;
        qint64 in = 0, out = 0;
        json items = json::array();
        for (const auto& [s, e] : it.value()) {
            const bool deleted = e->status == EntryStatus::deleted;
            const bool incoming = e->direction == MoneyFlow::incoming;
            const qint64 cash = e->paidAmount ? e->paidAmount->amount : e->amount.amount;
            // Deleted payments stay visible in the items but add no money. They are in the group's
            // own count, which is the number of items, and not in the count of the totals.
            if (!deleted) {
                (incoming ? in : out) += cash;
                (incoming ? given : got) += e->discount().amount;
                ++count;
            }
            items.push_back({{"date", isoDate(e->occurredAt).toStdString()},
                             {"debt", debtJson(s->debt)},
                             {"friend", personJson(s->debt.otherParty)},
                             {"direction", incoming ? "received" : "paid"},
                             {"amount", money(cash, c)},
                             {"discount", e->discount().toJson()},
                             {"down_payment", e->isDownPayment},
                             {"deleted", deleted}});
        }
        received += in;
        paid += out;
        list.push_back({{"key", isoDate(it.key()).toStdString()},
                        {"start", isoDate(it.key()).toStdString()},
                        {"end", isoDate(groupEnd(it.key(), group)).toStdString()},
                        {"count", items.size()},
                        {"received", money(in, c)},
                        {"paid", money(out, c)},
                        {"items", items}});
    }
    // Net here is cash received minus cash paid, without discounts and without open balances. That
    // is why its direction reads "received" or "paid" and not who owes whom.
    const qint64 net = received - paid;
    return json{{"groups", list},
                {"totals",
                 {{"received", money(received, c)},
                  {"paid", money(paid, c)},
                  {"discount_given", money(given, c)},
                  {"discount_received", money(got, c)},
                  {"net", money(net, c)},
                  {"direction", net > 0   ? "received"
                                : net < 0 ? "paid"
                                          : "settled_up"},
                  {"count", count}}}};
}

// Needs both ends of the period, because they decide which months get a row. A month in between
// with no activity still gets a row of zeros.
std::optional<json> monthlyBlock(const Ask& a, Currency c, const QList<Seen>& debts) {
    if (debts.isEmpty() || !a.from || !a.to) return std::nullopt;
    json months = json::array();
    Totals all;
    // Starts at the first of the month that holds from, so adding months cannot skip one: from 15
    // January to 10 March gives January, February and March.
    for (QDate m(a.from->year(), a.from->month(), 1); m <= *a.to; m = m.addMonths(1)) {
        Totals t;
        const QDate end = m.addMonths(1).addDays(-1);
        // The month is cut to the period as well. With a period from 15 January to 10 March, the
        // January row counts days 15 to 31 and the March row days 1 to 10.
        const auto inMonth = [&](const QDate& d) { return d >= m && d <= end && a.inPeriod(d); };
        for (const Seen& s : debts) {
            t.add(s, inMonth);
            // The overall sums use the same test as the row, so the totals equal the sum of the
            // months listed.
            all.add(s, inMonth);
        }
        json row = t.flows(c);
        row["month"] = m.toString(QStringLiteral("yyyy-MM")).toStdString();
        row["new_debts"] = t.newDebts;
        months.push_back(std::move(row));
    }
    json totals = all.flows(c);
    // The totals share the shape of a month row, and a null month marks them as belonging to none.
    totals["month"] = nullptr;
    totals["new_debts"] = all.newDebts;
    return json{{"months", months}, {"totals", totals}};
}

// Serves both upcoming and overdue, split by the sign of the days until the next due date. It
// looks at the next due date alone, so a debt gives at most one item, even with several
// installments open.
std::optional<json> duesBlock(const Ask& a, Currency c, const QList<Seen>& debts, bool overdue) {
    json items = json::array();
    qint64 receive = 0, pay = 0;
    for (const Seen& s : debts) {
        const Debt& d = s.debt;
        if (!active(d) || !d.nextDueDate) continue;
        const qint64 days = daysBetween(a.today, *d.nextDueDate);
        // A debt due today has 0 days and counts as upcoming. It becomes overdue the day after, at
        // -1.
        if (overdue ? days >= 0 : days < 0) continue;
        if (!overdue) {
            // A days window replaces the period rather than adding to it. With days=5 a debt due
            // in 5 days is kept and one due in 6 is dropped, whatever from and to say. The overdue
            // report uses neither.
            if (a.days && days > *a.days) continue;
            if (!a.days && !a.inPeriod(*d.nextDueDate)) continue;
        }
        const bool in = d.myRole == DebtRole::lender;
        // Without a next due amount, the whole remaining balance is taken as due.
        const qint64 amount = d.nextDueAmount ? d.nextDueAmount->amount : d.balance.remaining.amount;
        (in ? receive : pay) += amount;
        // The key changes with the report, and the sign is turned for overdue debts, so the number
        // stays positive: due 9 days ago reads as days_late 9.
        json item = {{"date", isoDate(*d.nextDueDate).toStdString()},
                     {overdue ? "days_late" : "days_left", overdue ? -days : days},
                     {"debt", debtJson(d)},
                     {"friend", personJson(d.otherParty)},
                     {"direction", in ? "receive" : "pay"},
                     {"amount", money(amount, c)}};
        if (d.installmentsSummary && d.installmentsSummary->next)
            item["installment"] = {{"seq", d.installmentsSummary->next->seq},
                                   {"count", d.installmentsSummary->totalCount}};
        items.push_back(std::move(item));
    }
    if (items.empty()) return std::nullopt;
    return json{{"items", items},
                {"totals", {{"receive", money(receive, c)}, {"pay", money(pay, c)}, {"count", items.size()}}}};
}

// Lists installment debts as they stand now, settled ones included, whatever the period. Pending
// debts are left out. Each item carries progress figures and, on request, the full schedule.
std::optional<json> installmentsBlock(const Ask& a, Currency c, const QList<Seen>& debts) {
    json items = json::array();
    qint64 toReceive = 0, toPay = 0, received = 0, paid = 0;
    for (const Seen& s : debts) {
        const Debt& d = s.debt;
        if (d.type != DebtType::installment || d.status == DebtStatus::pending) continue;
        // Worked out from the schedule gathered for this request, so the counts and the next part
        // agree with the parts listed under "schedule".
        const InstallmentsSummary sum = installmentsSummaryOf(s.installments);
        const bool in = d.myRole == DebtRole::lender;
        const qint64 total = d.principal ? d.principal->amount : 0;
        // What has been paid is derived as principal minus remaining, not by adding up payments,
        // so a discount that lowered the balance is part of it.
        const qint64 remaining = d.balance.remaining.amount;
        (in ? toReceive : toPay) += remaining;
        (in ? received : paid) += total - remaining;
        json item = {{"debt", debtJson(d)},
                     {"friend", personJson(d.otherParty)},
                     {"direction", in ? "receive" : "pay"},
                     {"total", money(total, c)},
                     {"paid", money(total - remaining, c)},
                     {"remaining", money(remaining, c)},
                     {"paid_count", sum.paidCount},
                     {"total_count", sum.totalCount},
                     {"has_missed", sum.hasMissedInstallments},
                     {"next", nullptr}};
        if (sum.next)
            item["next"] = {{"seq", sum.next->seq},
                            {"due_date", isoDate(sum.next->dueDate).toStdString()},
                            {"amount_due", sum.next->amountDue.toJson()}};
        if (a.schedules) {
            // Each installment's own part, what was paid going to the oldest parts first: a part carried on shows
            // what it lacked where it fell due, not again in the one it was carried into.
            qint64 pool = 0;
            for (const Installment& row : s.installments) pool += row.paidToward.amount;
            json lines = json::array();
            for (const Installment& row : s.installments) {
                const qint64 own = row.amount.amount;
                // With parts of 100 each and a pool of 150, the parts get 100, 50 and 0. The clamp
                // needs a part that is not negative, and the schedule must come oldest first for
                // the money to land where it should.
                const qint64 part = std::clamp<qint64>(pool, 0, own);
                pool -= part;
                // A part fully covered by the pool reads "paid" even if its row has another
                // status, such as one whose shortfall was carried on and paid later. Other parts
                // keep the status from the ledger.
                lines.push_back({{"seq", row.seq},
                                 {"due_date", isoDate(row.dueDate).toStdString()},
                                 {"amount_due", money(own, c)},
                                 {"paid", money(part, c)},
                                 {"remaining", money(own - part, c)},
                                 {"status", part == own ? "paid" : wireWordOf(row.status)}});
            }
            item["schedule"] = std::move(lines);
        }
        items.push_back(std::move(item));
    }
    if (items.empty()) return std::nullopt;
    return json{{"items", items},
                {"totals",
                 {{"to_receive", money(toReceive, c)},
                  {"to_pay", money(toPay, c)},
                  {"received", money(received, c)},
                  {"paid", money(paid, c)},
                  {"discount_given", money(0, c)},
                  {"discount_received", money(0, c)}}}};
}

// Expects a word from kWords, which handle checks. The builders capture the request by reference,
// which holds because blocks calls them before this function returns.
json reportOf(const QString& word, const Ask& a, const QList<Seen>& debts) {
    BlockOf of;
    if (word == QLatin1String("summary")) of = [&](Currency c, const QList<Seen>& d) { return summaryBlock(a, c, d); };
    else if (word == QLatin1String("by-friend"))
        of = [&](Currency c, const QList<Seen>& d) { return byFriendBlock(a, c, d); };
    else if (word == QLatin1String("statement"))
        of = [&](Currency c, const QList<Seen>& d) { return statementBlock(a, c, d); };
    else if (word == QLatin1String("payments"))
        of = [&](Currency c, const QList<Seen>& d) { return paymentsBlock(a, c, d); };
    else if (word == QLatin1String("monthly"))
        of = [&](Currency c, const QList<Seen>& d) { return monthlyBlock(a, c, d); };
    else if (word == QLatin1String("upcoming"))
        of = [&](Currency c, const QList<Seen>& d) { return duesBlock(a, c, d, false); };
    else if (word == QLatin1String("overdue"))
        of = [&](Currency c, const QList<Seen>& d) { return duesBlock(a, c, d, true); };
    else of = [&](Currency c, const QList<Seen>& d) { return installmentsBlock(a, c, d); };
    // Repeats just the dates that could be read, so a bad or absent date has no key here. Other
    // filters are applied but not repeated.
    json filters = json::object();
    if (a.from) filters["from"] = isoDate(*a.from).toStdString();
    if (a.to) filters["to"] = isoDate(*a.to).toStdString();
    return {{"generated_at", AppClock::now().toIsoUtc().toStdString()},
            {"filters", filters},
            {"currencies", blocks(debts, of)}};
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
QByteArray csvField(const std::string& text) {
    // Inner quotes are doubled before the outer ones are added, so a title like 5" pipe, new
    // becomes "5"" pipe, new" and stays one field.
    QByteArray f = QByteArray::fromStdString(text);
    if (!f.contains(',') && !f.contains('"') && !f.contains('\n')) return f;
    return '"' + f.replace("\"", "\"\"") + '"';
}

// What names an item of a block's list in a key: its person, debt, month or date, else its position.
std::string itemLabel(const json& item, size_t index) {
    // A friend wins over a debt, so a payment that has both is named after the person, and a
    // statement row after its debt's title. Labels may repeat: two payments from one person in a
    // group share a key.
    if (item.is_object()) {
        for (const char* holder : {"friend", "debt"})
            if (item.contains(holder) && item[holder].is_object())
                for (const char* name : {"name", "title"})
                    if (item[holder].contains(name) && item[holder][name].is_string())
                        return item[holder][name].get<std::string>();
        for (const char* key : {"month", "start", "date", "due_date"})
            if (item.contains(key) && item[key].is_string()) return item[key].get<std::string>();
    }
    // Positions count from 1, so the first unnamed item is "1".
    return std::to_string(index + 1);
}

// Every amount of a block, however deep (a by-friend block keeps them in its rows and totals), by its path.
void csvAmounts(QByteArray& out, const QByteArray& lead, const std::string& path, const json& value) {
    // An object whose "amount" is a whole number is a sum of money and ends the descent. List
    // items also have an "amount" key, but there it holds an object, so the walk goes on into
    // them.
    if (value.is_object() && value.contains("amount") && value["amount"].is_number_integer()) {
        out += lead + csvField(path) + ',' + QByteArray::number(value["amount"].get<qint64>()) + '\n';
        return;
    }
    // Path steps are joined with dots, giving keys such as totals.net or months.2025-01.lent.
    const auto child = [&](const std::string& key) { return path.empty() ? key : path + '.' + key; };
    if (value.is_object()) {
        // Friend and debt describe the item and already served as its label, so they are not
        // walked. Plain numbers and words, such as counts and directions, give no line either.
        for (const auto& [key, v] : value.items())
            if (key != "friend" && key != "debt") csvAmounts(out, lead, child(key), v);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) csvAmounts(out, lead, child(itemLabel(value[i], i)), value[i]);
    }
}

// One CSV line an amount of every block, "report,currency,key,value".
QByteArray csvOf(const QString& word, const json& report) {
    // The header goes out even when no currency has a block, so an empty report is still a valid
    // table.
    QByteArray out = "report,currency,key,value\n";
    for (const json& block : report["currencies"]) {
        const QByteArray lead =
            word.toUtf8() + ',' + QByteArray::fromStdString(block["currency"].get<std::string>()) + ',';
        // The currency is already in the lead column of each line, so it is skipped as a key.
        for (const auto& [key, value] : block.items())
            if (key != "currency") csvAmounts(out, lead, key, value);
    }
    return out;
}

}  // namespace

// Adds a set of debts seen from kShilan's side, with dates relative to today, so that the reports
// have due, overdue, deleted, pending and discounted cases on whatever day the tests run. It
// appends to the world, so calling it twice on the same world would add the same ids again.
void seedReportDemo(DemoWorld& world) {
    struct Plan {
        // A count of 0 makes an installment debt with an empty schedule. The loop that divides by
        // count then does not run.
        int count;   // equal monthly parts
        qint64 seq;  // the part due `days` from today
        int days;
    };
    struct Move {
        EntryKind kind;
        int days;  // before today
        qint64 amount, discount = 0;
        EntryStatus status = EntryStatus::confirmed;
        bool downPayment = false;
    };
    struct Row {
        const char* id;
        const char* title;
        DebtType type;
        Currency::Value currency;
        DebtRole role;
        qint64 friendId;
        // Counted backwards from today, while dueDays below counts forwards: a dueDays of -9 is
        // nine days overdue and 0 is due today.
        int createdDays;
        // Ignored for open debts, which are stored without a principal.
        qint64 principal;
        bool deleted;
        std::optional<int> dueDays;
        std::optional<Plan> plan;
        QList<Move> moves;
    };
    using T = DebtType;
    using R = DebtRole;
    using K = EntryKind;
    constexpr EntryStatus deleted = EntryStatus::deleted, waiting = EntryStatus::pending;
    const Row rows[] = {
        {"dbt_rpt_1",
         "Roof repair",
         T::oneTime,
         Currency::iqd,
         R::lender,
         106,
         40,
         500000,
         false,
         6,
         std::nullopt,
         {{K::charge, 40, 500000},
          {K::payment, 14, 90000, 10000},
          {K::payment, 10, 0, 25000},
          {K::payment, 5, 50000, 0, deleted},
          {K::payment, 1, 20000, 0, waiting}}},
        {"dbt_rpt_2",
         "Stationery account",
         T::open,
         Currency::usd,
         R::borrower,
         106,
         35,
         0,
         false,
         std::nullopt,
         std::nullopt,
         {{K::charge, 35, 30000},
          {K::charge, 15, 5000},
          {K::payment, 3, 10000, 500},
          {K::payment, 1, 1500, 0, waiting}}},
        {"dbt_rpt_3",
         "Tiles",
         T::installment,
         Currency::iqd,
         R::lender,
         106,
         25,
         200000,
         true,
         std::nullopt,
         std::nullopt,
         {{K::charge, 25, 200000}, {K::payment, 1, 50000}}},
        // Two parts paid, the third missed and carried into the fourth.
        {"dbt_rpt_4",
         "Washing machine",
         T::installment,
         Currency::iqd,
         R::lender,
         118,
         80,
         600000,
         false,
         std::nullopt,
         Plan{6, 3, -2},
         {{K::charge, 80, 600000},
          {K::payment, 80, 100000, 0, EntryStatus::confirmed, true},
          {K::payment, 34, 100000}}},
        {"dbt_rpt_5",
         "Laptop bag",
         T::installment,
         Currency::usd,
         R::borrower,
         110,
         60,
         120000,
         false,
         std::nullopt,
         Plan{4, 2, 5},
         {{K::charge, 60, 120000}, {K::payment, 30, 30000}}},
        {"dbt_rpt_6",
         "Family loan",
         T::installment,
         Currency::iqd,
         R::lender,
         113,
         20,
         150000,
         false,
         std::nullopt,
         Plan{0, 0, 0},
         {{K::charge, 20, 150000}}},
        {"dbt_rpt_7",
         "Shop order",
         T::oneTime,
         Currency::usd,
         R::lender,
         107,
         12,
         20000,
         false,
         0,
         std::nullopt,
         {{K::charge, 12, 20000}, {K::payment, 4, 10000}}},
        {"dbt_rpt_8",
         "Rent share",
         T::oneTime,
         Currency::iqd,
         R::borrower,
         120,
         70,
         80000,
         false,
         1,
         std::nullopt,
         {{K::charge, 70, 80000}, {K::payment, 9, 40000}}},
        {"dbt_rpt_9",
         "Tool rental",
         T::oneTime,
         Currency::usd,
         R::borrower,
         116,
         50,
         9000,
         false,
         -9,
         std::nullopt,
         {{K::charge, 50, 9000}}},
        // Opened with nothing on it yet: a month whose only figure is this new debt.
        {"dbt_rpt_10",
         "Coffee tab",
         T::open,
         Currency::iqd,
         R::lender,
         114,
         130,
         0,
         false,
         std::nullopt,
         std::nullopt,
         {}},
    };
    const QDate today = baghdadToday();
    // Hours are in UTC. Baghdad is three hours ahead, so the hours used here, 9 to 18, fall on the
    // same Baghdad day, and baghdadDate gives back the day passed in.
    const auto at = [](const QDate& day, int hour) {
        return fw::Instant::fromMillis(QDateTime(day, QTime(hour, 0), Qt::UTC).toMSecsSinceEpoch());
    };
    const PublicUser me = world.person(DemoWorld::kShilan);
    for (const Row& row : rows) {
        const Currency c(row.currency);
        const bool lender = row.role == R::lender;
        Debt d;
        d.id = QString::fromLatin1(row.id);
        // Takes the number after the second underscore and pads it to two digits: dbt_rpt_1 gives
        // KV-3R01 and dbt_rpt_10 gives KV-3R10.
        d.reference = QStringLiteral("KV-3R") + d.id.section(u'_', 2).rightJustified(2, u'0');
        d.title = QString::fromLatin1(row.title);
        d.type = row.type;
        d.currency = c;
        d.status = row.deleted ? DebtStatus::deleted : DebtStatus::active;
        d.version = 1;
        d.myRole = row.role;
        d.createdByMe = lender;
        d.otherParty = world.person(row.friendId);
        if (row.type != T::open) d.principal = Money(row.principal, c);
        d.createdAt = at(today.addDays(-row.createdDays), 9);
        d.acceptedAt = at(today.addDays(-row.createdDays), 10);
        if (row.deleted) d.deletedAt = at(today.addDays(-1), 18);
        if (row.dueDays) d.dueDate = today.addDays(*row.dueDays);
        d.canReceiveByQr = !row.deleted && lender;
        StoredDebt stored;
        stored.side = DemoWorld::kShilan;
        QList<Entry> entries;
        int seq = 0;
        for (const Move& m : row.moves) {
            Entry e;
            e.id = d.id + QStringLiteral("_e%1").arg(++seq);
            e.version = 1;
            e.kind = m.kind;
            // The first move is the principal if it is a charge. Later charges on the same debt
            // are additions, so the order of the moves in the table matters.
            e.isPrincipal = m.kind == K::charge && seq == 1;
            e.isDownPayment = m.downPayment;
            e.status = m.status;
            e.amount = Money(m.amount, c);
            // A move without a discount leaves the field unset instead of storing a zero amount.
            if (m.discount > 0) e.discountAmount = Money(m.discount, c);
            // A charge moves money from the lender to the borrower; a payment back. The lender's records count at
            // once; a waiting one is the borrower's.
            const bool fromMe = (m.kind == K::charge) == lender;
            // For a borrower the test flips: a charge comes in from the friend, while a payment
            // gives false == false and so goes out from the viewer.
            e.direction = fromMe ? MoneyFlow::outgoing : MoneyFlow::incoming;
            e.fromUser = fromMe ? me : d.otherParty;
            e.toUser = fromMe ? d.otherParty : me;
            e.createdByMe = m.status == waiting ? !lender : lender;
            e.occurredAt = today.addDays(-m.days);
            e.createdAt = at(e.occurredAt, 11);
            entries.append(e);
        }
        // Newest first.
        for (auto it = entries.crbegin(); it != entries.crend(); ++it) stored.entries.push_back(it->toJson());
        // The record and the entries must both be in place before the balance is worked out. The
        // debt is then read back, because it is written again below and would otherwise overwrite
        // the fresh balance with an empty one.
        stored.record = d.toJson();
        recomputeBalance(stored);
        d = Debt::fromJson(JsonReader(stored.record));
        if (row.plan) {
            QList<ScheduleItem> plan;
            // The date of part number seq. The other parts lie whole months before or after it:
            // with Plan{6, 3, -2}, part 3 was due two days ago, part 1 two months earlier, and
            // part 6 falls three months later.
            const QDate anchor = today.addDays(row.plan->days);
            // The parts spread what the down payment left.
            qint64 spread = row.principal;
            for (const Move& m : row.moves)
                if (m.downPayment) spread -= m.amount;
            for (int i = 1; i <= row.plan->count; ++i) {
                // Division drops the remainder, so the last part takes it. For 600000 with 100000
                // down, 500000 over 6 parts gives five of 83333 and a last one of 83335, which add
                // up to 500000 again.
                const qint64 each = spread / row.plan->count;
                plan.append(
                    {addMonths(anchor, int(i - row.plan->seq)), i == row.plan->count ? spread - each * (i - 1) : each});
            }
            // Goes in before the schedule is worked out, because ledgerInstallments is handed the
            // world and the debt, not the plan itself.
            world.plans.insert(d.id, plan);
            const InstallmentsSummary sum = installmentsSummaryOf(ledgerInstallments(world, d, entries, today));
            d.installmentsSummary = sum;
            d.hasMissedInstallments = sum.hasMissedInstallments;
            // Without a next part, as with an empty plan, the due fields stay unset and duesBlock
            // passes the debt over.
            if (sum.next) {
                d.nextDueDate = sum.next->dueDate;
                d.nextDueAmount = sum.next->amountDue;
            }
        } else if (row.dueDays) {
            d.nextDueDate = d.dueDate;
            d.nextDueAmount = d.balance.remaining;
        }
        // Due today is not overdue yet, the same line that duesBlock draws.
        d.isOverdue = d.nextDueDate && *d.nextDueDate < today;
        stored.record = d.toJson();
        world.debts.append(std::move(stored));
    }
}

// Checks run in a fixed order: method, prepared refusal, report name, then the friend a statement
// needs. An empty result means that this route does not answer the request.
std::optional<Answer> ReportRoutes::handle(const RecordedRequest& r, qint64 viewer) {
    if (r.method != "GET") return std::nullopt;
    // Holds two layers: the outer one says that the next request is refused, the inner one gives
    // an optional Retry-After value. It is cleared after one use, so a retry gets through. A
    // request with another method than GET does not use it up.
    if (refuseNext) {
        Answer a = refusal(429, "RATE_LIMITED", "Too many requests.");
        if (*refuseNext) a.headers.append({"Retry-After", (*refuseNext)->toUtf8()});
        refuseNext.reset();
        return a;
    }
    // The name is the decoded text after the last slash, with or without an ending: "payments.csv"
    // splits into the word "payments" and the format "csv", and a plain "payments" is answered as
    // JSON.
    const QString name = QUrl::fromPercentEncoding(r.rawPath.mid(r.rawPath.lastIndexOf('/') + 1));
    QString word = name;
    QString format;
    if (name.endsWith(QLatin1String(".pdf")) || name.endsWith(QLatin1String(".csv"))) {
        word = name.chopped(4);
        format = name.right(3);
    }
    if (!kWords.contains(word)) return refusal(404, "NOT_FOUND", "No such report.");
    const Ask ask = askOf(r);
    if (word == QLatin1String("statement") && !ask.friendId)
        return refusal(422, "VALIDATION_ERROR", "The friend field is required.");
    const json report = reportOf(word, ask, seenDebts(world_, viewer, ask));
    if (format.isEmpty()) {
        // Counted after the checks, so refused requests do not show up. JSON answers are counted
        // by report word, files by full name with the ending, which keeps payments.pdf and
        // payments.csv apart.
        ++reportsServed[word];
        return Answer::envelope(report);
    }
    ++filesServed[name];
    Answer a;
    // Shown only when both ends of the period were readable; otherwise this line of the PDF is
    // empty.
    const QString range =
        ask.from && ask.to ? isoDate(*ask.from) + QStringLiteral(" – ") + isoDate(*ask.to) : QString();
    if (format == QLatin1String("pdf")) {
        a.headers = {{"Content-Type", "application/pdf"}};
        // The PDF names the report, its range and the requested language but holds no figures.
        // Those are in the JSON and CSV answers.
        a.body = demoPdf({QStringLiteral("Report ") + word, range,
                          QStringLiteral("Language: ") + queryValue(r, QStringLiteral("lang"))});
    } else {
        a.headers = {{"Content-Type", "text/csv; charset=utf-8"}};
        a.body = csvOf(word, report);
    }
    return a;
}

// Builds a payments report of any size without a world, in the shape paymentsBlock gives, and the
// same on each call. It holds 2 * groups * perGroup items, since both currencies get the full set.
// The totals are fixed figures per group, not sums of the items.
json largePaymentsReport(int groups, int perGroup) {
    json currencies = json::array();
    const QDate start(2025, 1, 1);
    for (const char* code : {"IQD", "USD"}) {
        json list = json::array();
        for (int g = 0; g < groups; ++g) {
            const QDate day = start.addDays(g);
            json items = json::array();
            for (int i = 0; i < perGroup; ++i) {
                const qint64 amount = 1000 * (i + 1);
                items.push_back({{"date", isoDate(day).toStdString()},
                                 {"debt",
                                  {{"id", "dbt_" + std::to_string(g * perGroup + i)},
                                   {"reference", nullptr},
                                   {"title", "Debt " + std::to_string(i)},
                                   {"type", "one_time"},
                                   {"deleted", false}}},
                                 {"friend", {{"id", 1000 + i}, {"name", "Friend " + std::to_string(i)}}},
                                 {"direction", i % 2 ? "paid" : "received"},
                                 {"amount", {{"amount", amount}, {"currency", code}}},
                                 {"discount", {{"amount", i % 5 == 0 ? 100 : 0}, {"currency", code}}},
                                 {"down_payment", false},
                                 {"deleted", i % 17 == 0}});
            }
            list.push_back({{"key", isoDate(day).toStdString()},
                            {"start", isoDate(day).toStdString()},
                            {"end", isoDate(day).toStdString()},
                            {"count", perGroup},
                            {"received", {{"amount", 5000}, {"currency", code}}},
                            {"paid", {{"amount", 3000}, {"currency", code}}},
                            {"items", items}});
        }
        currencies.push_back({{"currency", code},
                              {"groups", list},
                              {"totals",
                               {{"received", {{"amount", 5000 * groups}, {"currency", code}}},
                                {"paid", {{"amount", 3000 * groups}, {"currency", code}}},
                                {"net", {{"amount", 2000 * groups}, {"currency", code}}},
                                {"direction", "received"},
                                {"count", groups * perGroup}}}});
    }
    return {{"generated_at", "2025-01-31T09:00:00Z"},
            {"filters", {{"from", "2025-01-01"}, {"to", "2025-01-31"}}},
            {"currencies", currencies}};
}

// Builds a statement of any length in the shape statementBlock gives, with values that depend on
// the row number alone. Three rows share a day and eight share a debt. The running balance is
// real, while the received, paid and discount totals are fixed figures.
json largeStatementReport(int rows) {
    json currencies = json::array();
    const QDate start(2024, 1, 1);
    const char* kinds[] = {"principal", "down_payment", "charge", "payment"};
    for (const char* code : {"IQD", "USD"}) {
        const auto cash = [&](qint64 amount) { return json{{"amount", amount}, {"currency", code}}; };
        json list = json::array();
        qint64 balance = 0;
        for (int i = 0; i < rows; ++i) {
            // Must match the place of "payment" in kinds, which is index 3 and is picked by the
            // same i % 4.
            const bool payment = i % 4 == 3;
            const qint64 amount = 1000 * (i % 9 + 1);
            const bool deleted = i % 13 == 0;
            // Row 0 is deleted and leaves the balance at 0, rows 1 and 2 add 2000 and 3000, and
            // the payment in row 3 takes off 4000, which leaves 1000. Discounts are not taken into
            // this balance.
            if (!deleted) balance += payment ? -amount : amount;
            list.push_back({{"date", isoDate(start.addDays(i / 3)).toStdString()},
                            {"debt",
                             {{"id", "dbt_" + std::to_string(i / 8)},
                              {"reference", nullptr},
                              {"title", "Debt " + std::to_string(i / 8)},
                              {"type", i % 3 ? "one_time" : "installment"},
                              {"deleted", i % 29 == 0}}},
                            {"kind", kinds[i % 4]},
                            {"direction", payment ? "received" : "paid"},
                            {"amount", cash(amount)},
                            {"discount", cash(payment && i % 5 == 0 ? 100 : 0)},
                            {"balance", cash(std::abs(balance))},
                            {"balance_direction", directionOf(balance)},
                            {"deleted", deleted}});
        }
        // The amount is given without its sign, and the direction word says who owes whom, as in
        // the rows above.
        const auto pair = [&](qint64 v) { return json{{"net", cash(std::abs(v))}, {"direction", directionOf(v)}}; };
        currencies.push_back({{"currency", code},
                              {"opening", pair(0)},
                              {"closing", pair(balance)},
                              {"rows", list},
                              {"totals",
                               {{"received", cash(1000)},
                                {"paid", cash(2000)},
                                {"discount_given", cash(100)},
                                {"discount_received", cash(0)}}}});
    }
    return {{"generated_at", "2025-01-31T09:00:00Z"},
            {"filters", {{"from", "2024-01-01"}, {"to", "2025-01-31"}}},
            {"friend", {{"id", 106}, {"name", "Soran Mahmoud"}}},
            {"currencies", currencies}};
}

}  // namespace fake_api
