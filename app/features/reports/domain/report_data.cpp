/*
 * Turns the JSON of a report answer into typed records. ReportData::fromJson checks the outer
 * object and hands each element of "currencies" to readBlock, which reads the currency and picks
 * the reader for the report type. Those readers are built from small helpers that set how strict a
 * field is: required money and dates fail the answer, while flags, directions and some counts fall
 * back to a default. Several fields are read just to check them and then dropped. The currency is
 * passed down because an absent discount becomes zero in that currency.
 */
#include "app/features/reports/domain/report_data.h"

#include "app/core/records/json_converters.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/saturating.h"

#include <cstdlib>
#include <tuple>

namespace reports {

namespace {

using json = nlohmann::ordered_json;

// Treats an absent key and a JSON null alike, giving nullptr for both. The pointer looks into the
// reader's own JSON and must not outlive it.
const json* valueAt(const JsonReader& r, const char* key) {
    const auto it = r.raw().find(key);
    return it == r.raw().end() || it->is_null() ? nullptr : &*it;
}

Money money(const JsonReader& r, const char* key) { return Money::fromJson(r.object(key)); }
// A money object, or zero in the currency given when the key is absent; any other value fails.
Money moneyOrZero(const JsonReader& r, const char* key, Currency currency) {
    if (!r.has(key)) return Money(0, currency);
    return Money::fromJson(r.object(key));
}
// Drops the sign, since the direction is carried beside the amount. The negation saturates because
// the smallest 64-bit value has no positive counterpart.
Money absolute(const Money& m) {
    if (m.amount >= 0) return m;
    return Money(negateSaturating(m.amount), m.currency);  // the server's own text would carry the sign
}
// An absent count reads as 0.
qint64 intOf(const JsonReader& r, const char* key) { return r.optWhole(key).value_or(0); }
// Lenient: anything but a JSON true is false, including the number 1 and the text "true".
bool flagOf(const JsonReader& r, const char* key) {
    const json* v = valueAt(r, key);
    return v && v->is_boolean() && v->get<bool>();
}
// An absent list becomes an empty one. The objects call inside decltype is never run; it just
// names the list type to build.
template <typename F>
auto listOf(const JsonReader& r, const char* key, F reader) {
    return r.optObjects(key, reader).value_or(decltype(r.objects(key, reader)){});
}
QDate dateOf(const JsonReader& r, const char* key) { return DateOnlyJson::fromJson(r, key); }

// Never fails: an absent, unknown or non-text direction reads as settled up, whatever the amount
// beside it.
BalanceDirection directionOf(const JsonReader& r, const char* key) {
    const json* v = valueAt(r, key);
    if (v && v->is_string()) {
        const std::string& w = v->get_ref<const std::string&>();
        if (w == "they_owe_me") return BalanceDirection::theyOweMe;
        if (w == "i_owe_them") return BalanceDirection::iOweThem;
    }
    return BalanceDirection::settledUp;
}
// "net" (required money, sign dropped) and "direction" of one object.
BalancePair balanceOf(const JsonReader& r) { return {directionOf(r, "direction"), absolute(money(r, "net"))}; }

// A word whose absence and every unknown word give the fallback; a present non-text fails.
std::optional<std::string> wordOf(const JsonReader& r, const char* key) {
    const json* v = valueAt(r, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) r.fail(key, QStringLiteral("expected a word"));
    return v->get<std::string>();
}
// An empty optional compares unequal to the word, so absence and unknown words both end as
// received.
ReportFlow flowOf(const JsonReader& r, const char* key) {
    return wordOf(r, key) == "paid" ? ReportFlow::paid : ReportFlow::received;
}
DueSide sideOf(const JsonReader& r, const char* key) {
    return wordOf(r, key) == "pay" ? DueSide::pay : DueSide::receive;
}

// The currency is needed for a discount that is absent, which becomes zero in it instead of
// failing.
Discounts discountsOf(const JsonReader& r, Currency currency) {
    return {moneyOrZero(r, "discount_given", currency), moneyOrZero(r, "discount_received", currency)};
}
// A period's money in a "totals" object, as the statement and the payments carry it: received, paid, discounts.
std::tuple<Money, Money, Discounts> periodMoneyOf(const JsonReader& totals, Currency currency) {
    return {money(totals, "received"), money(totals, "paid"), discountsOf(totals, currency)};
}

// Validated: present and well-formed, not kept.
void validateMoney(const JsonReader& r, const char* key) { (void)money(r, key); }
void validateOptMoney(const JsonReader& r, const char* key) {
    if (r.has(key)) (void)money(r, key);
}
void validateNumberOrNull(const JsonReader& r, const char* key) { (void)r.optNumber(key); }
// Absent, null, empty and non-text values pass. Text that is not empty must be a valid date, or
// the answer fails.
void validateDateIfText(const JsonReader& r, const char* key) {
    const json* v = valueAt(r, key);
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty()) return;
    (void)dateOf(r, key);
}

// The id and the reference are read for their checks and not kept; an absent title becomes an
// empty string.
ReportDebt debtOf(const JsonReader& r) {
    (void)r.text("id");
    (void)r.optText("reference");
    ReportDebt d;
    d.title = r.optText("title").value_or(QString());
    d.type = r.word<DebtType>("type", wireTable(DebtType{}), DebtType::oneTime, DebtType::oneTime);
    d.deleted = flagOf(r, "deleted");
    return d;
}
PublicUser personOf(const JsonReader& r, const char* key) { return PublicUser::fromJson(r.object(key)); }

// The "flows" object is required, while "counts" may be absent and then leaves the map empty.
SummaryBlock summaryOf(const JsonReader& r, Currency currency) {
    SummaryBlock b;
    b.currency = currency;
    b.theyOweMe = money(r, "they_owe_me");
    b.iOweThem = money(r, "i_owe_them");
    b.net = balanceOf(r);
    b.pendingIn = money(r, "pending_in");
    b.pendingOut = money(r, "pending_out");
    const JsonReader flows = r.object("flows");
    b.flows = {money(flows, "lent"), money(flows, "borrowed"), money(flows, "received"), money(flows, "paid"),
               discountsOf(flows, currency)};
    if (const auto counts = r.optObject("counts")) {
        for (const auto& [key, value] : counts->raw().items()) {
            // Converted before the key is matched, so a count that is not whole fails the answer
            // even under an unknown status. A valid count under an unknown status is dropped.
            const qint64 n = JsonReader::wholeOf(value, counts->pathOf(key));
            for (const auto& [wire, status] : wireTable(DebtStatus{}))
                if (key == wire) b.counts.insert(status, n);
        }
    }
    return b;
}

// The two one-sided amounts must be valid money, but the row keeps just the net position.
FriendRow friendRowOf(const JsonReader& r) {
    validateMoney(r, "they_owe_me");
    validateMoney(r, "i_owe_them");
    return {personOf(r, "friend"), balanceOf(r), intOf(r, "debts")};
}

ByFriendBlock byFriendOf(const JsonReader& r, Currency currency) {
    ByFriendBlock b;
    b.currency = currency;
    b.rows = listOf(r, "rows", friendRowOf);
    // The totals are taken from the answer, not summed from the rows.
    const JsonReader totals = r.object("totals");
    b.net = balanceOf(totals);
    b.theyOweMe = money(totals, "they_owe_me");
    b.iOweThem = money(totals, "i_owe_them");
    return b;
}

StatementRow statementRowOf(const JsonReader& r) {
    StatementRow row;
    row.date = dateOf(r, "date");
    row.debt = debtOf(r.object("debt"));
    // Down to the last branch this names the known kinds; an absent or unknown word becomes a
    // payment, and a value that is not text fails.
    const auto kind = wordOf(r, "kind");
    row.kind = kind == "principal"      ? StatementKind::principal
               : kind == "down_payment" ? StatementKind::downPayment
               : kind == "charge"       ? StatementKind::charge
                                        : StatementKind::payment;
    row.direction = flowOf(r, "direction");
    row.amount = money(r, "amount");
    // The row's own amount gives the currency of a missing discount, so this reader needs no
    // currency passed in.
    row.discount = moneyOrZero(r, "discount", row.amount.currency);
    // The same pair as balanceOf makes, but a row has its own keys for it: "balance" and
    // "balance_direction".
    row.balance = {directionOf(r, "balance_direction"), absolute(money(r, "balance"))};
    row.deleted = flagOf(r, "deleted");
    return row;
}

StatementBlock statementOf(const JsonReader& r, Currency currency) {
    StatementBlock b;
    b.currency = currency;
    b.opening = balanceOf(r.object("opening"));
    b.closing = balanceOf(r.object("closing"));
    b.rows = listOf(r, "rows", statementRowOf);
    std::tie(b.received, b.paid, b.discounts) = periodMoneyOf(r.object("totals"), currency);
    return b;
}

// Friend, date and amount are required. The discount falls back to zero in the amount's currency,
// and the two flags fall back to false.
PaymentItem paymentItemOf(const JsonReader& r) {
    PaymentItem item;
    item.date = dateOf(r, "date");
    item.debt = debtOf(r.object("debt"));
    item.friendUser = personOf(r, "friend");
    item.direction = flowOf(r, "direction");
    item.amount = money(r, "amount");
    item.discount = moneyOrZero(r, "discount", item.amount.currency);
    item.downPayment = flagOf(r, "down_payment");
    item.deleted = flagOf(r, "deleted");
    return item;
}

// The key, the end date and the count are checked and dropped; the start date is what remains to
// identify the group.
PaymentGroup paymentGroupOf(const JsonReader& r) {
    (void)r.text("key");
    (void)dateOf(r, "end");
    validateNumberOrNull(r, "count");
    return {dateOf(r, "start"), money(r, "received"), money(r, "paid"), listOf(r, "items", paymentItemOf)};
}

PaymentsBlock paymentsOf(const JsonReader& r, Currency currency) {
    PaymentsBlock b;
    b.currency = currency;
    b.groups = listOf(r, "groups", paymentGroupOf);
    const JsonReader totals = r.object("totals");
    std::tie(b.received, b.paid, b.discounts) = periodMoneyOf(totals, currency);
    b.net = absolute(money(totals, "net"));
    // For "settled_up" the direction stays empty. The test must come first, since flowOf would
    // read that word, like an unknown one, as received.
    if (wordOf(totals, "direction") != "settled_up") b.direction = flowOf(totals, "direction");
    b.count = intOf(totals, "count");
    return b;
}

// Reads a month of the list and also the totals, which pass a month of their own so that "month"
// is not read from the object.
MonthRow monthRowOf(const JsonReader& r, const std::optional<QString>& month = std::nullopt) {
    MonthRow row;
    const QString text = month ? *month : r.text("month");
    // A month has no day, so the first is added: "2024-03" becomes 2024-03-01. Text that does not
    // make a date fails under the path of "month".
    row.month = DateOnlyJson::fromText(text + QStringLiteral("-01"), r.pathOf("month"));
    row.lent = money(r, "lent");
    row.borrowed = money(r, "borrowed");
    row.received = money(r, "received");
    row.paid = money(r, "paid");
    row.discounts = discountsOf(r, row.paid.currency);
    row.newDebts = intOf(r, "new_debts");
    return row;
}

MonthlyBlock monthlyOf(const JsonReader& r, Currency currency) {
    MonthlyBlock b;
    b.currency = currency;
    b.months = listOf(r, "months", [](const JsonReader& e) { return monthRowOf(e); });
    // January 2000 is a placeholder that satisfies the shared reader. The month of the totals
    // carries no meaning and should not be shown.
    b.totals = monthRowOf(r.object("totals"), QStringLiteral("2000-01"));
    return b;
}

DueItem dueItemOf(const JsonReader& r) {
    DueItem item;
    // Both dues reports come through here, so either key is accepted, "date" before "due_date".
    // The days work alike with "days_left" before "days_late", but fall back to 0 when neither is
    // there.
    item.date = dateOf(r, r.has("date") ? "date" : "due_date");
    item.days = intOf(r, r.has("days_left") ? "days_left" : "days_late");
    item.debt = debtOf(r.object("debt"));
    item.friendUser = personOf(r, "friend");
    item.direction = sideOf(r, "direction");
    item.amount = money(r, "amount");
    const json* installment = valueAt(r, "installment");
    // A value that is not an object leaves the installment empty. Once it is an object, both "seq"
    // and "count" are required.
    if (installment && installment->is_object()) {
        const JsonReader i = r.object("installment");
        item.installment = std::pair{i.whole("seq"), i.whole("count")};
    }
    return item;
}

DuesBlock duesOf(const JsonReader& r, Currency currency) {
    DuesBlock b;
    b.currency = currency;
    b.items = listOf(r, "items", dueItemOf);
    const JsonReader totals = r.object("totals");
    b.receive = money(totals, "receive");
    b.pay = money(totals, "pay");
    validateNumberOrNull(totals, "count");
    return b;
}

// The paid amount and the status are checked but not kept; the line carries what was due and what
// remains.
ScheduleLine scheduleLineOf(const JsonReader& r) {
    validateMoney(r, "paid");
    (void)r.optText("status");
    return {r.whole("seq"), dateOf(r, "due_date"), money(r, "amount_due"), money(r, "remaining")};
}

// The total, the paid amount and any discount are checked and dropped, so the item keeps the
// remaining amount and the counts.
InstallmentsItem installmentsItemOf(const JsonReader& r) {
    validateMoney(r, "total");
    validateMoney(r, "paid");
    validateOptMoney(r, "discount");
    InstallmentsItem item;
    item.debt = debtOf(r.object("debt"));
    item.friendUser = personOf(r, "friend");
    item.direction = sideOf(r, "direction");
    item.remaining = money(r, "remaining");
    item.paidCount = intOf(r, "paid_count");
    item.totalCount = intOf(r, "total_count");
    const json* next = valueAt(r, "next");
    // A null, absent or non-object "next" leaves both next fields empty. Inside an object each is
    // read by itself, so one may be set without the other.
    if (next && next->is_object()) {
        const JsonReader n = r.object("next");
        validateNumberOrNull(n, "seq");
        const json* due = valueAt(n, "due_date");
        // Empty text counts as no date here, whereas dateOf would be asked to parse it.
        if (due && due->is_string() && !due->get_ref<const std::string&>().empty())
            item.nextDueDate = dateOf(n, "due_date");
        if (n.has("amount_due")) item.nextAmountDue = money(n, "amount_due");
    }
    item.hasMissed = flagOf(r, "has_missed");
    // Stays optional instead of going through listOf, which would make an absent schedule look
    // like an empty one.
    item.schedule = r.optObjects("schedule", scheduleLineOf);
    return item;
}

InstallmentsBlock installmentsOf(const JsonReader& r, Currency currency) {
    InstallmentsBlock b;
    b.currency = currency;
    b.items = listOf(r, "items", installmentsItemOf);
    const JsonReader totals = r.object("totals");
    b.toReceive = money(totals, "to_receive");
    b.toPay = money(totals, "to_pay");
    // The received, paid and discount totals are checked to keep the answer strict, but the block
    // does not carry them.
    validateMoney(totals, "received");
    validateMoney(totals, "paid");
    (void)discountsOf(totals, currency);
    return b;
}

}  // namespace

QString formatName(ReportFileFormat format) {
    return format == ReportFileFormat::pdf ? QStringLiteral("pdf") : QStringLiteral("csv");
}
QString mediaType(ReportFileFormat format) {
    return format == ReportFileFormat::pdf ? QStringLiteral("application/pdf") : QStringLiteral("text/csv");
}

// The month itself plays no part. Every amount and the count of new debts must be zero, so a month
// with nothing but a discount is not empty.
bool MonthRow::isEmpty() const {
    return lent.amount == 0 && borrowed.amount == 0 && received.amount == 0 && paid.amount == 0 &&
           discounts.given.amount == 0 && discounts.received.amount == 0 && newDebts == 0;
}

// Works for each kind of block because every one has a currency field; a new kind without one
// would not compile.
Currency currencyOf(const ReportBlock& block) {
    return std::visit([](const auto& b) { return b.currency; }, block);
}

// The currency is read first because the block readers take it both for the block and for absent
// discounts.
ReportBlock readBlock(ReportType type, const JsonReader& r) {
    const QString code = r.text("currency");
    Currency currency = Currency::iqd;
    try {
        // An unknown code throws a money error, which is turned into a reader failure so that it
        // carries the JSON path of "currency".
        currency = Currency::fromCode(code);
    } catch (const MoneyFormatError& e) { r.fail("currency", e.message()); }
    switch (type) {
    case ReportType::summary: return summaryOf(r, currency);
    case ReportType::byFriend: return byFriendOf(r, currency);
    case ReportType::statement: return statementOf(r, currency);
    case ReportType::payments: return paymentsOf(r, currency);
    case ReportType::upcoming:
    case ReportType::overdue: return duesOf(r, currency);
    case ReportType::installments: return installmentsOf(r, currency);
    case ReportType::monthly: return monthlyOf(r, currency);
    }
    // Reached when the type matches no case above. A new report type needs its own case, or its
    // blocks fail here.
    r.fail("currency", QStringLiteral("no block for the report"));
}

ReportData ReportData::fromJson(ReportType type, const JsonReader& r) {
    // The answer's range and friend are only checked: screens use the filters they asked with.
    const std::optional<JsonReader> filters = r.optObject("filters");
    if (filters) {
        validateDateIfText(*filters, "from");
        validateDateIfText(*filters, "to");
    }
    // The friend at the top level is preferred to the one inside "filters". A null counts as
    // absent, so it lets the second place be tried.
    const JsonReader* friendHolder =
        valueAt(r, "friend") ? &r : (filters && valueAt(*filters, "friend") ? &*filters : nullptr);
    if (friendHolder) {
        const json* f = valueAt(*friendHolder, "friend");
        // A friend that is not an object is passed over; an object must read as a full user.
        if (f->is_object()) (void)PublicUser::fromJson(friendHolder->object("friend"));
    }
    ReportData data;
    data.type = type;
    data.generatedAt = r.instant("generated_at");
    // The type is captured because each block's kind depends on it and not on anything in the
    // element. An absent list gives a report without blocks.
    data.currencies = listOf(r, "currencies", [type](const JsonReader& e) { return readBlock(type, e); });
    return data;
}

}  // namespace reports
