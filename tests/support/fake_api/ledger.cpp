/*
 * Derives what a debt's detail screen shows from its stored entries: the balance, the installment
 * schedule, the schedule's summary and the activity log. The entries are the source: the balance
 * is computed from them and written back into the stored record, so it has to be recomputed after
 * they change. Schedule, summary and activity are built anew on each call and not stored. The
 * seeding function fills one debt with a long, repeatable history and ends by recomputing its
 * balance.
 */
#include "tests/support/fake_api/ledger.h"

#include "app/core/debts/domain/activity_models.h"
#include "app/core/network/json_reader.h"
#include "app/core/utils/baghdad_calendar.h"
#include "tests/support/fake_api/demo_texts.h"

#include <algorithm>

namespace fake_api {

using json = nlohmann::ordered_json;

namespace {

qint64 discountOf(const Entry& e) { return e.discountAmount ? e.discountAmount->amount : 0; }
// An entry without a separate paid amount counts with its full amount.
qint64 paidOf(const Entry& e) { return e.paidAmount ? e.paidAmount->amount : e.amount.amount; }

}  // namespace

// Sums start from zero on each call, so repeating it does not count an entry twice. Directions are
// read as they are stored, not turned round for a viewer.
void recomputeBalance(StoredDebt& stored) {
    Debt d = Debt::fromJson(JsonReader(stored.record));
    const Currency c = d.currency;
    qint64 lent = 0, repaid = 0, discounted = 0, signedOwed = 0, pendingIn = 0, pendingOut = 0;
    for (const json& j : stored.entries) {
        const Entry e = Entry::fromJson(JsonReader(j));
        const qint64 paid = paidOf(e);
        const qint64 discount = discountOf(e);
        const bool out = e.direction == MoneyFlow::outgoing;
        // Pending entries show up only in the pending sums; rejected and withdrawn ones are
        // skipped just below and count nowhere.
        if (e.status == EntryStatus::pending) {
            (out ? pendingOut : pendingIn) += paid + discount;
            continue;
        }
        if (e.status != EntryStatus::confirmed) continue;
        if (e.kind == EntryKind::charge) {
            lent += paid;
            signedOwed += out ? paid : -paid;
        } else {
            // A discount clears debt like money does. After an outgoing charge of 10'000, an
            // incoming payment of 6'000 with a discount of 1'000 makes totalRepaid 7'000 and
            // leaves signedOwed at 3'000.
            repaid += paid + discount;
            discounted += discount;
            signedOwed += out ? paid + discount : -(paid + discount);
        }
    }
    d.balance.totalLent = Money(lent, c);
    d.balance.totalRepaid = Money(repaid, c);
    if (discounted > 0) d.balance.totalDiscount = Money(discounted, c);
    d.balance.pendingIn = Money(pendingIn, c);
    d.balance.pendingOut = Money(pendingOut, c);
    if (d.type == DebtType::open) {
        d.balance.remaining = Money(std::abs(signedOwed), c);
        d.balance.direction = signedOwed > 0   ? BalanceDirection::theyOweMe
                              : signedOwed < 0 ? BalanceDirection::iOweThem
                                               : BalanceDirection::settledUp;
    } else {
        // Other types have a fixed lender, so paying too much stops at 0 instead of turning the
        // debt round. The role gives the direction, and a debt that is not active reads as settled
        // up even with money remaining.
        const qint64 remaining = std::max<qint64>(0, lent - repaid);
        d.balance.remaining = Money(remaining, c);
        d.balance.direction = remaining == 0 || d.status != DebtStatus::active ? BalanceDirection::settledUp
                              : d.myRole == DebtRole::lender                   ? BalanceDirection::theyOweMe
                                                                               : BalanceDirection::iOweThem;
    }
    stored.record = d.toJson();
}

namespace {

// `rows`: the schedule's own rows (none: equal parts from a month after the debt was made); `countPayments`: the
// confirmed payments go toward the rows (a new schedule spreads what was left, so none go toward it). A down
// payment never goes toward a row: the rows spread what is left after it.
QList<Installment> installmentsOf(const Debt& d, const QList<Entry>& entries, QDate today,
                                  const QList<ScheduleItem>* rows, bool countPayments) {
    QList<Installment> out;
    if (d.type != DebtType::installment || !d.principal) return out;
    const int count = rows ? int(rows->size()) : d.id == QLatin1String("dbt_demo_12") ? 6 : 4;
    // Also guards the division below against an empty schedule.
    if (count == 0) return out;
    // Rounded down; the last row takes the rest. 10'003 in 4 parts gives three rows of 2'500 and
    // one of 2'503, so the rows add up to the principal. Given rows bring their own amounts.
    const qint64 each = d.principal->amount / count;
    QDate first = addMonths(baghdadDate(d.createdAt), 1);
    // The generator share's schedule began earlier, so it shows carried and missed installments.
    if (d.id == QLatin1String("dbt_demo_12")) first = addMonths(today, -3);
    QList<Entry> payments;
    for (const Entry& e : entries)
        if (e.kind == EntryKind::payment && e.status == EntryStatus::confirmed && !e.isDownPayment && countPayments)
            payments.append(e);
    // Oldest first, because the loop below hands money out in this order and stops at the first
    // payment dated after a past row's due date.
    std::sort(payments.begin(), payments.end(),
              [](const Entry& a, const Entry& b) { return a.occurredAt < b.occurredAt; });
    // Runs parallel to `payments`: what each one, discount included, still has to give. The two
    // lists must keep the same order.
    QList<qint64> left;
    for (const Entry& p : payments) left.append(paidOf(p) + discountOf(p));
    int next = 0;  // the first payment with money left
    qint64 carried = 0;
    bool currentGiven = false;
    for (int i = 0; i < count; ++i) {
        Installment row;
        row.seq = i + 1;
        row.dueDate = rows ? (*rows)[i].dueDate : addMonths(first, i);
        const qint64 amount = rows             ? (*rows)[i].amount
                              : i == count - 1 ? d.principal->amount - each * (count - 1)
                                               : each;
        row.amount = Money(amount, d.currency);
        row.carriedIn = Money(carried, d.currency);
        // A shortfall moves into the next row. With rows of 2'500 and 1'000 paid by the first due
        // date, 1'500 is carried and the second row asks for 4'000.
        const qint64 due = amount + carried;
        row.amountDue = Money(due, d.currency);
        // A row due today is not past yet, so it can still be the current one.
        const bool past = row.dueDate < today;
        qint64 paid = 0;
        // Payments made up to the due date (any payment for the open ones) go to this installment.
        while (next < payments.size() && paid < due && (!past || payments[next].occurredAt <= row.dueDate)) {
            // One payment can cover several rows: 3'000 against rows of 2'500 gives 2'500 to the
            // first and 500 to the next, and both list it in coveredBy.
            const qint64 take = std::min(left[next], due - paid);
            if (take > 0) {
                paid += take;
                left[next] -= take;
                row.coveredBy.append({payments[next].id, Money(take, d.currency)});
            }
            // Money left over means the row is full, so `next` stays and the following row goes on
            // with the same payment.
            if (left[next] == 0) ++next;
            else break;
        }
        row.paidToward = Money(paid, d.currency);
        row.remaining = Money(due - paid, d.currency);
        // Cleared once it is part of `due`; only a past row that falls short sets it again.
        carried = 0;
        if (paid == due) {
            row.status = InstallmentStatus::paid;
        } else if (past && i < count - 1) {
            // What is missing is now owed in the next row, so this one shows 0 remaining;
            // otherwise the same money would appear twice.
            row.status = paid > 0 ? InstallmentStatus::shortCarried : InstallmentStatus::missedCarried;
            carried = due - paid;
            row.remaining = Money(0, d.currency);
        } else if (past) {
            // The last row has no successor to carry into, so it keeps its remaining amount and
            // becomes overdue.
            row.status = InstallmentStatus::overdue;
        } else if (!currentGiven) {
            row.status = InstallmentStatus::current;
            currentGiven = true;
        } else {
            row.status = InstallmentStatus::upcoming;
        }
        out.append(row);
    }
    return out;
}

}  // namespace

QList<Installment> ledgerInstallments(const Debt& d, const QList<Entry>& entries, QDate today,
                                      const QList<ScheduleItem>& rescheduled) {
    // A non-empty reschedule brings its own rows and leaves the payments uncounted; an empty one
    // falls back to equal parts with payments counted.
    return installmentsOf(d, entries, today, rescheduled.isEmpty() ? nullptr : &rescheduled, rescheduled.isEmpty());
}

QList<Installment> ledgerInstallments(const DemoWorld& world, const Debt& d, const QList<Entry>& entries, QDate today) {
    // A reschedule wins over the original plan, and the plan over equal parts. Payments count
    // toward the plan's rows but not toward rescheduled ones. An empty reschedule is passed over.
    if (const auto it = world.reschedules.find(d.id); it != world.reschedules.end() && !it->isEmpty())
        return installmentsOf(d, entries, today, &*it, false);
    if (const auto it = world.plans.find(d.id); it != world.plans.end())
        return installmentsOf(d, entries, today, &*it, true);
    return installmentsOf(d, entries, today, nullptr, true);
}

InstallmentsSummary installmentsSummaryOf(const QList<Installment>& rows) {
    InstallmentsSummary sum;
    sum.totalCount = rows.size();
    for (const Installment& row : rows) {
        if (row.status == InstallmentStatus::paid) ++sum.paidCount;
        // Stays true even when a later row has made up for the missed one.
        if (row.status == InstallmentStatus::missedCarried || row.status == InstallmentStatus::shortCarried ||
            row.status == InstallmentStatus::overdue)
            sum.hasMissedInstallments = true;
        // Carried rows are closed because their money is owed in a later row. The first open row
        // in the order given becomes `next`, so the rows must come in schedule order.
        const bool open = row.status == InstallmentStatus::current || row.status == InstallmentStatus::overdue ||
                          row.status == InstallmentStatus::upcoming;
        if (open && !sum.next) {
            NextInstallment next;
            next.seq = row.seq;
            next.dueDate = row.dueDate;
            next.amountDue = row.amountDue;
            next.remaining = row.remaining;
            next.status = row.status;
            sum.next = next;
        }
    }
    return sum;
}

json ledgerActivity(const DemoWorld& world, const StoredDebt& stored, qint64 viewer) {
    const Debt d = world.debtFor(stored, viewer);
    const PublicUser me = world.person(viewer);
    const PublicUser other = d.otherParty;
    QList<Activity> rows;
    qint64 id = 1;
    Activity created;
    created.id = id++;
    created.action = QStringLiteral("debt_created");
    created.actor = d.createdByMe ? me : other;
    created.viaDevice = QStringLiteral("Pixel 8");
    created.description = QStringLiteral("Created the debt");
    created.createdAt = d.createdAt;
    rows.append(created);
    // A debt in another status than pending gets an acceptance by the party who did not create it,
    // dated one hour (3'600'000 ms) after the creation.
    if (d.status != DebtStatus::pending) {
        Activity accepted = created;
        accepted.id = id++;
        accepted.action = QStringLiteral("debt_accepted");
        accepted.actor = d.createdByMe ? other : me;
        accepted.viaDevice = QStringLiteral("Windows PC");
        accepted.description = QStringLiteral("Accepted the debt");
        accepted.createdAt = fw::Instant::fromMillis(d.createdAt.millis() + 3'600'000);
        rows.append(accepted);
    }
    for (const json& j : stored.entries) {
        const Entry e = world.entryFor(stored, j, viewer);
        // The principal gets no row of its own, as the log already opens with the creation of the
        // debt.
        if (e.isPrincipal) continue;
        Activity a;
        a.id = id++;
        a.action = e.kind == EntryKind::payment ? QStringLiteral("payment_recorded") : QStringLiteral("charge_added");
        a.actor = e.createdByMe ? me : other;
        a.viaDevice = e.createdByMe ? QStringLiteral("Windows PC") : QStringLiteral("Galaxy A54");
        a.description = composeSentence(e.kind == EntryKind::payment ? QStringLiteral("Recorded a payment of %1")
                                                                     : QStringLiteral("Added %1 to the debt"),
                                        {e.amount.format(AppLanguage::en)});
        a.entryId = e.id;
        a.createdAt = e.createdAt;
        rows.append(a);
        // An entry the other party accepted by hand gets a second row two hours later. It is
        // copied from the first, so it keeps the entry id; actor, text and time change, and the
        // device is cleared. Entries accepted automatically or made outside the app get none.
        if (e.status == EntryStatus::confirmed && !e.autoAccepted && e.source == EntrySource::app) {
            Activity c = a;
            c.id = id++;
            c.action = QStringLiteral("entry_confirmed");
            c.actor = e.createdByMe ? other : me;
            c.viaDevice.reset();
            c.description = QStringLiteral("Accepted the entry");
            c.createdAt = fw::Instant::fromMillis(e.createdAt.millis() + 2 * 3'600'000);
            rows.append(c);
        }
    }
    for (const json& c : world.changes) {
        // The world keeps the change requests of its debts in one list, so those of other debts
        // are passed over.
        if (c["debt"].value("id", std::string()) != d.id.toStdString()) continue;
        Activity a;
        a.id = id++;
        a.action = QStringLiteral("change_requested");
        const bool mine = c["requested_by"].value("id", qint64(0)) == viewer;
        a.actor = mine ? me : other;
        a.description = QStringLiteral("Asked to change the debt");
        a.changeRequestId = QString::fromStdString(c["id"].get<std::string>());
        // A missing or unreadable time falls back to the debt's creation, which places the row
        // near the end of the log.
        if (const auto when = fw::Instant::parseIso(QString::fromStdString(c.value("created_at", std::string()))))
            a.createdAt = *when;
        else a.createdAt = d.createdAt;
        rows.append(a);
    }
    // A system event: the reminder the service sent.
    if (d.status == DebtStatus::active) {
        // No actor or device is set, since no person did this.
        Activity s;
        s.id = id++;
        s.action = QStringLiteral("reminder_sent");
        s.description = QStringLiteral("A reminder was sent");
        s.createdAt = fw::Instant::fromMillis(d.createdAt.millis() + 5 * 86'400'000LL);
        rows.append(s);
    }
    // The swapped comparison puts the newest first, and rows of the same time keep the order they
    // were added in. Ids were given out before sorting, so they do not follow the dates.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Activity& a, const Activity& b) { return b.createdAt < a.createdAt; });
    json out = json::array();
    for (const Activity& a : rows) out.push_back(a.toJson());
    return out;
}

// Meant to run once for a debt: the ids end in _l1 to _l58 each time, so a second run would add
// them again. The pattern depends on `i` alone; the dates also depend on today.
void seedLedgerDemo(DemoWorld& world, StoredDebt& stored) {
    const Debt d = Debt::fromJson(JsonReader(stored.record));
    const PublicUser me = world.person(stored.side);
    const PublicUser other = d.otherParty;
    const QDate start = baghdadDate(d.createdAt);
    const QDate today = baghdadToday();
    // Spreads the entries over the debt's life, taken as at least 60 days. With 60, the first
    // falls 1 day after the start and the last 59 days after it; for a younger debt, dates past
    // today are pulled back to today.
    const qint64 span = std::max<qint64>(60, start.daysTo(today));
    json made = json::array();
    const char* notes[] = {"Rice, oil and tea", "Bread for the week", "Vegetables from the market", "",
                           "Cash at the shop"};
    for (int i = 0; i < 58; ++i) {
        Entry e;
        e.id = d.id + QStringLiteral("_l%1").arg(i + 1);
        e.version = 1;
        // Every third entry starts as a payment. Payments run from 10'000 to 25'000 and charges
        // from 4'000 to 13'000: entry 2 is a payment of 20'000, entry 3 a charge of 8'500.
        const bool payment = i % 3 == 2;
        e.kind = payment ? EntryKind::payment : EntryKind::charge;
        const qint64 amount = payment ? 10000 + (i % 4) * 5000 : 4000 + (i % 7) * 1500;
        e.amount = Money(amount, d.currency);
        // Charges are what the user gave; payments come back from the other party.
        e.direction = payment ? MoneyFlow::incoming : MoneyFlow::outgoing;
        e.fromUser = payment ? other : me;
        e.toUser = payment ? me : other;
        // The user records the charges and half of the payments: 5, 11 and 17 are the user's, 2, 8
        // and 14 the other party's.
        e.createdByMe = !payment || i % 6 == 5;
        e.occurredAt = start.addDays(qint64(i) * span / 58 + 1);
        if (e.occurredAt > today) e.occurredAt = today;
        e.createdAt = fw::Instant::fromMillis(QDateTime(e.occurredAt, QTime(9, 30), Qt::UTC).toMSecsSinceEpoch());
        e.status = EntryStatus::confirmed;
        if (const char* n = notes[i % 5]; *n) e.note = QString::fromUtf8(n);
        if (payment && i % 11 == 5) e.discountAmount = Money(2000, d.currency);
        if (i % 13 == 6) {
            e.status = EntryStatus::rejected;
            e.rejectReason = QStringLiteral("That was the other shop");
        }
        if (i % 17 == 9) e.status = EntryStatus::withdrawn;
        // Comes after the rejected and withdrawn rules because it tests their result; entry 43,
        // withdrawn above, is not marked as accepted automatically below for the same reason.
        if (i % 9 == 4 && e.status == EntryStatus::confirmed) e.amendedAt = e.createdAt;
        if (payment && i % 8 == 7) e.source = EntrySource::paymentQr;
        if (i % 10 == 3 && e.status == EntryStatus::confirmed) e.autoAccepted = true;
        // Number 40 began as a charge, so kind, direction and both parties are turned round. It
        // moves no money but still lowers the debt by 3'000.
        if (i == 40) {
            // A discount alone, given by the user.
            e.kind = EntryKind::payment;
            e.amount = Money(0, d.currency);
            e.discountAmount = Money(3000, d.currency);
            e.direction = MoneyFlow::incoming;
            e.fromUser = other;
            e.toUser = me;
            e.createdByMe = true;
        }
        // The newest ones still wait: one of the user's and two of the other party's.
        if (i >= 55) {
            e.status = EntryStatus::pending;
            e.amendedAt.reset();
            e.autoAccepted = false;
            e.rejectReason.reset();
        }
        if (i == 56) {
            e.kind = EntryKind::payment;
            e.direction = MoneyFlow::incoming;
            e.createdByMe = false;
            e.amount = Money(25000, d.currency);
        }
        if (i == 57) {
            e.kind = EntryKind::payment;
            e.direction = MoneyFlow::incoming;
            e.createdByMe = false;
            e.fromUser = other;
            e.toUser = me;
            e.amount = Money(0, d.currency);
            e.discountAmount = Money(5000, d.currency);
        }
        made.push_back(e.toJson());
    }
    // Newest first, the accepted loan and first payment last.
    json all = json::array();
    // Both lists are walked backwards: the new entries were made oldest first, and the ones
    // already stored go after them.
    for (auto it = made.rbegin(); it != made.rend(); ++it) all.push_back(*it);
    for (auto it = stored.entries.rbegin(); it != stored.entries.rend(); ++it) all.push_back(*it);
    stored.entries = all;
    recomputeBalance(stored);
}

}  // namespace fake_api
