/*
 * Checks how debt records are read from JSON, written back, compared, printed and asked for
 * derived values. In the table tests a case names a base document, a path in it, a value to put
 * there or none to leave the key out, and a probe. The probe decodes the whole record and turns
 * one field into text, so a row can state its expectation as a word, with FAIL for a document that
 * is refused. The other tests take the same fixtures and small builders through defaults, round
 * trips, equality and hashing, and calculations such as progress, discounts and expiry.
 */
#include "app/core/debts/domain/analytics_models.h"
#include "app/core/debts/domain/dashboard_models.h"
#include "app/core/debts/domain/payment_qr_models.h"
#include "app/core/records/debt_models.h"
#include "app/features/receipts/domain/receipt_models.h"
#include "tests/app/features/debts/record_fixtures.h"
#include <limits>

#include <gtest/gtest.h>

using namespace debts_test;
using rec::textValue;

namespace {

// Carries none of the optional receipt keys, such as allocation, discount, note or amended. The
// defaults test counts on their absence, and tests that need one add it to their own copy.
json receiptJson() {
    return json::parse(R"({
      "receipt_number": "R-2026-0042",
      "debt": {"id": "dbt_1", "reference": "KV-2F9A", "title": "Car repair", "type": "installment", "currency": "IQD"},
      "entry_id": "ent_3",
      "payer": {"id": 41, "name": "Aram Karim"},
      "receiver": {"id": 7, "name": "Shilan Ahmed"},
      "amount": {"amount": 2500, "currency": "USD"},
      "occurred_at": "2026-01-18",
      "remaining_after": {"amount": {"amount": 0, "currency": "USD"}, "direction": "payer_owes"},
      "qr_payload": "kivora:receipt:R-2026-0042"
    })");
}

// Leaves out the address, the time of use, the entry and the discount, which the expiry test
// expects to read as absent.
json paymentQrJson() {
    return json::parse(R"({
      "id": "pq_1", "status": "waiting", "amount": {"amount": 25000, "currency": "IQD"},
      "expires_at": "2026-01-31T12:00:00Z",
      "debt": {"id": "dbt_1", "reference": "KV-2F9A", "title": "Car repair", "type": "one_time", "currency": "IQD"},
      "payer": {"id": 41, "name": "Aram Karim"}
    })");
}

json installmentJson() {
    return json::parse(R"({"seq": 1, "due_date": "2026-02-01", "amount": {"amount": 100, "currency": "IQD"},
      "carried_in": {"amount": 0, "currency": "IQD"}, "amount_due": {"amount": 100, "currency": "IQD"},
      "paid_toward": {"amount": 0, "currency": "IQD"}, "remaining": {"amount": 100, "currency": "IQD"},
      "status": "current"})");
}

// Has no counts in its rows and no on-time block, so the same document also serves the defaults
// test. The type row holds 5000 and 2000, which total() must add up to 7000.
json analyticsJson() {
    return json::parse(R"({"currencies": [{"currency": "IQD",
      "by_type": [{"type": "open", "owed_to_me": {"amount": 5000, "currency": "IQD"}, "i_owe": {"amount": 2000, "currency": "IQD"}}],
      "top_owe_me": [{"friend": {"id": 41, "name": "Aram"}, "amount": {"amount": 5000, "currency": "IQD"}}],
      "timeline": [{"date": "2026-02-01", "receive": {"amount": 5000, "currency": "IQD"}, "pay": {"amount": 0, "currency": "IQD"}}]}]})");
}

json friendSummaryJson() {
    return json::parse(R"({"user": {"id": 41, "name": "Aram"}, "debts": {"total": 3, "active": 1}})");
}

// Turns a getter on a record into a function on JSON. The whole record is decoded first, so a
// fault in one field makes the probe fail even if the getter reads another. T has to be named by
// the caller, as a lambda gives nothing to deduce it from.
template <typename T>
std::function<QString(const json&)> probe(std::function<QString(const T&)> f) {
    return [f](const json& j) { return f(decode<T>(j)); };
}

// Functions and not loaded documents: a fixture is read when a case asks for it, and each case
// gets a copy of its own to change.
const auto debtFull = [] { return fixture("debt_full"); };
const auto entryFix = [] { return fixture("entry"); };
const auto dashboardFix = [] { return fixture("dashboard"); };
const auto changeFix = [] { return fixture("change_request"); };
const auto attachmentFix = [] { return fixture("attachment"); };
const auto friendFix = [] { return fixture("friend"); };

}  // namespace

// Every enum field: what an absent word, an unknown word and a known word in the wrong letter case give.
TEST(RecordEnums, AbsentUnknownAndLetterCaseFollowEachFieldsRule) {
    // One enum field and its reading rule. The result for an absent key sits in the case's
    // expected text; the unknown and the known word each bring their own.
    struct Row {
        FieldCase c;
        const char* unknownWord;
        QString ifUnknown;
        const char* known;  // in its wire form; the case-flipped form must read like an unknown word
        QString ifKnown;
    };
    const QString F = QStringLiteral("FAIL");
    // textValue gives plain and optional enums one text form, with "none" for an empty optional,
    // so both kinds of field fit in the same table.
    const auto d = [](auto get) { return probe<Debt>([get](const Debt& x) { return textValue(get(x)); }); };
    const auto e = [](auto get) { return probe<Entry>([get](const Entry& x) { return textValue(get(x)); }); };
    const auto cr = [](auto get) {
        return probe<ChangeRequest>([get](const ChangeRequest& x) { return textValue(get(x)); });
    };
    // Absent and unknown are separate rules. Debt.type refuses both. Debt.my_role reads both as
    // none. Balance.direction defaults to settledUp when absent but refuses an unknown word.
    // ChangeRequest.status is the reverse: it must be present, yet an unknown word reads as
    // pending. Even two fallbacks can differ: the next installment reads as current without a
    // status and as upcoming with an unknown one. Changing a field's rule therefore means checking
    // both columns.
    const std::vector<Row> rows = {
        {{"Debt.type", debtFull, "/type", {}, d([](const Debt& x) { return x.type; }), F},
         "loan",
         F,
         "installment",
         "DebtType.installment"},
        {{"Debt.status", debtFull, "/status", {}, d([](const Debt& x) { return x.status; }), F},
         "closed",
         F,
         "active",
         "DebtStatus.active"},
        {{"Debt.my_role", debtFull, "/my_role", {}, d([](const Debt& x) { return x.myRole; }), "none"},
         "observer",
         "none",
         "lender",
         "DebtRole.lender"},
        {{"Balance.direction",
          debtFull,
          "/balance/direction",
          {},
          d([](const Debt& x) { return x.balance.direction; }),
          "BalanceDirection.settledUp"},
         "even",
         F,
         "they_owe_me",
         "BalanceDirection.theyOweMe"},
        {{"DebtInvitation.state",
          debtFull,
          "/invitation/state",
          {},
          d([](const Debt& x) { return x.invitation->state; }),
          "InvitationState.pending"},
         "expired",
         "InvitationState.revoked",
         "never_joined",
         "InvitationState.neverJoined"},
        {{"DebtPromise.state",
          debtFull,
          "/promise/state",
          {},
          d([](const Debt& x) { return x.promise->state; }),
          "PromiseState.upcoming"},
         "later",
         "PromiseState.upcoming",
         "passed",
         "PromiseState.passed"},
        {{"DebtPermissions.read_only_reason",
          debtFull,
          "/permissions/read_only_reason",
          {},
          d([](const Debt& x) { return x.permissions->readOnlyReason; }),
          "none"},
         "not_friends",
         "none",
         "NOT_FRIENDS",
         "ReadOnlyReason.notFriends"},
        {{"DebtPermissions.change_blocked_reason",
          debtFull,
          "/permissions/change_blocked_reason",
          {},
          d([](const Debt& x) { return x.permissions->changeBlockedReason; }),
          "none"},
         "closed",
         "none",
         "DEBT_CLOSED",
         "ReadOnlyReason.debtClosed"},
        {{"NextInstallment.status",
          debtFull,
          "/installments_summary/next/status",
          {},
          d([](const Debt& x) { return x.installmentsSummary->next->status; }),
          "InstallmentStatus.current"},
         "late",
         "InstallmentStatus.upcoming",
         "short_carried",
         "InstallmentStatus.shortCarried"},
        {{"Installment.status",
          installmentJson,
          "/status",
          {},
          probe<Installment>([](const Installment& x) { return textValue(x.status); }),
          F},
         "late",
         "InstallmentStatus.upcoming",
         "missed_carried",
         "InstallmentStatus.missedCarried"},
        {{"DebtTransfer.status",
          debtFull,
          "/transfer/status",
          {},
          d([](const Debt& x) { return x.transfer->status; }),
          "DebtTransferStatus.pending"},
         "expired",
         "DebtTransferStatus.cancelled",
         "accepted",
         "DebtTransferStatus.accepted"},
        {{"TransferDebt.type",
          debtFull,
          "/transfer/debt/type",
          {},
          d([](const Debt& x) { return x.transfer->debt.type; }),
          F},
         "loan",
         F,
         "one_time",
         "DebtType.oneTime"},
        {{"TransferBalance.direction",
          debtFull,
          "/transfer/debt/balance/direction",
          {},
          d([](const Debt& x) { return x.transfer->debt.balance.direction; }),
          "BalanceDirection.settledUp"},
         "even",
         F,
         "i_owe_them",
         "BalanceDirection.iOweThem"},
        {{"Entry.kind", entryFix, "/kind", {}, e([](const Entry& x) { return x.kind; }), F},
         "refund",
         F,
         "charge",
         "EntryKind.charge"},
        {{"Entry.status", entryFix, "/status", {}, e([](const Entry& x) { return x.status; }), F},
         "void",
         F,
         "withdrawn",
         "EntryStatus.withdrawn"},
        {{"Entry.source", entryFix, "/source", {}, e([](const Entry& x) { return x.source; }), "EntrySource.app"},
         "cash",
         "EntrySource.app",
         "payment_qr",
         "EntrySource.paymentQr"},
        {{"Entry.direction", entryFix, "/direction", {}, e([](const Entry& x) { return x.direction; }), F},
         "sideways",
         F,
         "out",
         "MoneyFlow.outgoing"},
        {{"DebtRef.type", entryFix, "/debt/type", {}, e([](const Entry& x) { return x.debt->type; }), F},
         "loan",
         F,
         "open",
         "DebtType.open"},
        {{"CurrencySummary.direction",
          dashboardFix,
          "/currencies/0/direction",
          {},
          probe<Dashboard>([](const Dashboard& x) { return textValue(x.currencies[0].direction); }),
          "BalanceSide.settled"},
         "owed",
         F,
         "settled",
         "BalanceSide.settled"},
        {{"DueItem.direction",
          dashboardFix,
          "/upcoming/0/direction",
          {},
          probe<Dashboard>([](const Dashboard& x) { return textValue(x.upcoming[0].direction); }),
          F},
         "both",
         F,
         "pay",
         "DueDirection.pay"},
        {{"DashboardPlan.source",
          dashboardFix,
          "/plan/source",
          {},
          probe<Dashboard>([](const Dashboard& x) { return textValue(x.plan->source); }),
          "PlanSource.standard"},
         "trial",
         "PlanSource.standard",
         "default",
         "PlanSource.standard"},
        {{"TypeShare.type",
          analyticsJson,
          "/currencies/0/by_type/0/type",
          {},
          probe<DashboardAnalytics>(
              [](const DashboardAnalytics& x) { return textValue(x.currencies[0].byType[0].type); }),
          F},
         "loan",
         F,
         "installment",
         "DebtType.installment"},
        {{"ReceiptDebt.type",
          receiptJson,
          "/debt/type",
          {},
          probe<Receipt>([](const Receipt& x) { return textValue(x.debt.type); }),
          F},
         "loan",
         F,
         "open",
         "DebtType.open"},
        {{"RemainingAfter.direction",
          receiptJson,
          "/remaining_after/direction",
          {},
          probe<Receipt>([](const Receipt& x) { return textValue(x.remainingAfter.direction); }),
          "RemainingDirection.settledUp"},
         "even",
         "RemainingDirection.settledUp",
         "receiver_owes",
         "RemainingDirection.receiverOwes"},
        {{"PaymentQrCode.status",
          paymentQrJson,
          "/status",
          {},
          probe<PaymentQrCode>([](const PaymentQrCode& x) { return textValue(x.status); }),
          F},
         "cancelled",
         "PaymentQrStatus.expired",
         "used",
         "PaymentQrStatus.used"},
        {{"Attachment.status",
          attachmentFix,
          "/status",
          {},
          probe<Attachment>([](const Attachment& x) { return textValue(x.status); }),
          "AttachmentStatus.attached"},
         "archived",
         "AttachmentStatus.attached",
         "discarded",
         "AttachmentStatus.discarded"},
        {{"ChangeRequest.action", changeFix, "/action", {}, cr([](const ChangeRequest& x) { return x.action; }), F},
         "merge",
         "ChangeAction.edit",
         "delete",
         "ChangeAction.delete"},
        {{"ChangeRequest.status", changeFix, "/status", {}, cr([](const ChangeRequest& x) { return x.status; }), F},
         "gone",
         "ChangeStatus.pending",
         "superseded",
         "ChangeStatus.superseded"},
        {{"ChangeRequest.target_type",
          changeFix,
          "/target_type",
          {},
          cr([](const ChangeRequest& x) { return x.targetType; }),
          F},
         "installment",
         F,
         "debt",
         "ChangeTargetType.debt"},
        {{"ChangeTarget.kind",
          changeFix,
          "/target/kind",
          {},
          cr([](const ChangeRequest& x) { return x.target->kind; }),
          "none"},
         "refund",
         F,
         "charge",
         "EntryKind.charge"},
        {{"ChangeTarget.direction",
          changeFix,
          "/target/direction",
          {},
          cr([](const ChangeRequest& x) { return x.target->direction; }),
          "none"},
         "up",
         F,
         "in",
         "MoneyFlow.incoming"},
        {{"ChangeDebt.type", changeFix, "/debt/type", {}, cr([](const ChangeRequest& x) { return x.debt->type; }), F},
         "loan",
         F,
         "one_time",
         "DebtType.oneTime"},
        {{"ChangeDebt.status",
          changeFix,
          "/debt/status",
          {},
          cr([](const ChangeRequest& x) { return x.debt->status; }),
          "DebtStatus.active"},
         "frozen",
         "DebtStatus.active",
         "settled",
         "DebtStatus.settled"},
        {{"CurrencyBalance.direction",
          friendFix,
          "/balances/0/direction",
          {},
          probe<Friend>([](const Friend& x) { return textValue(x.balances[0].direction); }),
          "BalanceDirection.settledUp"},
         "even",
         F,
         "settled_up",
         "BalanceDirection.settledUp"},
        {{"PublicUser.account_type",
          friendFix,
          "/account_type",
          {},
          probe<Friend>([](const Friend& x) { return textValue(x.person.accountType); }),
          "AccountType.personal"},
         "enterprise",
         "AccountType.personal",
         "business",
         "AccountType.business"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.c.name);
        EXPECT_EQ(outcome(r.c), r.c.expected) << "absent";
        // The row is const, so the value is varied in a copy; its expected text still holds the
        // absent rule.
        FieldCase c = r.c;
        // An explicit null must read exactly like a missing key.
        c.value = json(nullptr);
        EXPECT_EQ(outcome(c), r.c.expected) << "null";
        c.value = json(r.unknownWord);
        EXPECT_EQ(outcome(c), r.ifUnknown) << r.unknownWord;
        c.value = json(r.known);
        EXPECT_EQ(outcome(c), r.ifKnown) << r.known;
        QString flipped = QString::fromLatin1(r.known);
        // Changes the letter case without changing the word: NOT_FRIENDS becomes not_friends,
        // installment becomes Installment. The word must not be empty, since at(0) is read.
        flipped = flipped.at(0).isUpper() ? flipped.toLower() : flipped.left(1).toUpper() + flipped.mid(1);
        c.value = json(flipped.toStdString());
        EXPECT_EQ(outcome(c), r.ifUnknown) << flipped.toStdString();
        // A wrong JSON type is refused even in fields that fall back for an unknown word, so a
        // default never hides it.
        c.value = json(3);
        EXPECT_EQ(outcome(c), F) << "a number where a word belongs";
    }
}

// Wrong JSON types under defaulted fields, whole numbers, dates, timestamps and currencies.
TEST(RecordStrictness, TypesNumbersDatesTimestampsAndCurrencies) {
    const auto d = [](std::function<QString(const Debt&)> f) { return probe<Debt>(f); };
    // Whole numbers may be written with a decimal point as long as nothing follows it: 2.0 reads
    // as 2 and 17.0 as 17, while 2.9 and -0.5 are refused and not rounded. 9.3e18 is refused
    // because a signed 64-bit number ends near 9.22e18.
    const auto num = [](qint64 v) { return QString::number(v); };
    // Date-only fields take the date as written and drop the time and offset, so
    // 2026-01-18T23:30:00+03:00 stays 18 January. Overflow rolls on: 2024 has 29 days in February,
    // so the 30th becomes 1 March, and month 13 of 2024 becomes January 2025. Timestamps do
    // convert: 02:00 at +03:00 is 23:00 UTC the day before.
    const auto iso = [](const std::optional<QDate>& v) { return v ? isoDate(*v) : QStringLiteral("none"); };
    // A default covers a missing key, not a wrong value: the text "true" in a flag fails although
    // an absent flag would be fine. Currency codes, unlike enum words, are accepted in lower case.
    // A missing or null list reads as empty, but one bad element fails the whole record. The
    // lowest 64-bit amount, which has no positive counterpart, is refused too.
    const std::vector<FieldCase> rows = {
        {"flag as text under a default", debtFull, "/is_overdue", json("true"), d([](const Debt& x) { return textValue(x.isOverdue); }), "FAIL"},
        {"nested flag as text", debtFull, "/permissions/can_remind", json("true"),
         d([](const Debt& x) { return textValue(x.permissions->canRemind); }), "FAIL"},
        // A count with a fraction is a fault of the answer, not a number to round.
        {"whole number with a fraction", debtFull, "/extensions_count", json(2.9), d([&](const Debt& x) { return num(x.extensionsCount); }), "FAIL"},
        {"negative whole number with a fraction", debtFull, "/extensions_count", json(-0.5),
         d([&](const Debt& x) { return num(x.extensionsCount); }), "FAIL"},
        {"whole number written 2.0", debtFull, "/extensions_count", json(2.0), d([&](const Debt& x) { return num(x.extensionsCount); }), "2"},
        {"whole number absent takes its default", debtFull, "/extensions_count", {}, d([&](const Debt& x) { return num(x.extensionsCount); }), "0"},
        {"whole number as text", debtFull, "/extensions_count", json("2"), d([&](const Debt& x) { return num(x.extensionsCount); }), "FAIL"},
        {"whole number beyond 64 bits", debtFull, "/version", json(9.3e18), d([&](const Debt& x) { return num(x.version); }), "FAIL"},
        {"required whole number absent", debtFull, "/version", {}, d([&](const Debt& x) { return num(x.version); }), "FAIL"},
        {"date-only ignores a time part", debtFull, "/due_date", json("2024-05-01T21:30:00Z"), d([&](const Debt& x) { return iso(x.dueDate); }),
         "2024-05-01"},
        {"date-only overflow rolls over", debtFull, "/due_date", json("2024-02-30"), d([&](const Debt& x) { return iso(x.dueDate); }), "2024-03-01"},
        {"date-only month overflow rolls into the next year", debtFull, "/next_due_date", json("2024-13-01"),
         d([&](const Debt& x) { return iso(x.nextDueDate); }), "2025-01-01"},
        {"date-only too short", debtFull, "/due_date", json("2024-5-1"), d([&](const Debt& x) { return iso(x.dueDate); }), "FAIL"},
        {"date-only non-numeric part", debtFull, "/due_date", json("2024-0a-01"), d([&](const Debt& x) { return iso(x.dueDate); }), "FAIL"},
        {"date-only as a number", debtFull, "/due_date", json(20240501), d([&](const Debt& x) { return iso(x.dueDate); }), "FAIL"},
        {"entry date from a full timestamp", entryFix, "/occurred_at", json("2026-01-18T23:30:00+03:00"),
         probe<Entry>([](const Entry& x) { return isoDate(x.occurredAt); }), "2026-01-18"},
        {"timestamp with an offset", debtFull, "/created_at", json("2026-01-10T02:00:00+03:00"),
         d([](const Debt& x) { return x.createdAt.toIsoUtc(); }), "2026-01-09T23:00:00.000000Z"},
        {"timestamp not ISO", debtFull, "/created_at", json("yesterday"), d([](const Debt& x) { return x.createdAt.toIsoUtc(); }), "FAIL"},
        {"timestamp as a number", debtFull, "/accepted_at", json(1767225600), d([](const Debt& x) { return textValue(x.acceptedAt); }), "FAIL"},
        {"currency in lower case", debtFull, "/currency", json("usd"), d([](const Debt& x) { return x.currency.code(); }), "USD"},
        {"unknown currency", debtFull, "/currency", json("EUR"), d([](const Debt& x) { return x.currency.code(); }), "FAIL"},
        {"money with an unknown currency", debtFull, "/principal/currency", json("EUR"), d([](const Debt& x) { return textValue(x.principal); }),
         "FAIL"},
        {"money amount as text", debtFull, "/principal/amount", json("5"), d([](const Debt& x) { return textValue(x.principal); }), "FAIL"},
        {"money amount with a fraction", debtFull, "/principal/amount", json(12.75), d([](const Debt& x) { return textValue(x.principal); }),
         "FAIL"},
        {"money amount at the lowest 64-bit value", debtFull, "/principal/amount", json(std::numeric_limits<qint64>::min()),
         d([](const Debt& x) { return textValue(x.principal); }), "FAIL"},
        {"required person absent", debtFull, "/other_party", {}, d([](const Debt& x) { return x.otherParty.name; }), "FAIL"},
        {"person id with a fraction", debtFull, "/other_party/id", json(41.7), d([&](const Debt& x) { return num(x.otherParty.id); }), "FAIL"},
        {"object expected, list given", debtFull, "/balance", json::array(), d([](const Debt& x) { return textValue(x.balance.remaining); }),
         "FAIL"},
        {"list of null reads empty", debtFull, "/attachments", json(nullptr), d([&](const Debt& x) { return num(x.attachments.size()); }), "0"},
        {"list absent reads empty", entryFix, "/allocation", {}, probe<Entry>([&](const Entry& x) { return num(x.allocation.size()); }), "0"},
        {"list element not an object", entryFix, "/allocation/0", json(5), probe<Entry>([&](const Entry& x) { return num(x.allocation.size()); }),
         "FAIL"},
        {"list element without a required key", entryFix, "/allocation/1/seq", {},
         probe<Entry>([&](const Entry& x) { return num(x.allocation.size()); }), "FAIL"},
        {"a map value with a fraction", friendSummaryJson, "/debts/total", json(2.7),
         probe<FriendSummary>([](const FriendSummary& x) { return QString::number(x.totalDebts()); }), "FAIL"},
        {"a map value as text", friendSummaryJson, "/debts/active", json("1"),
         probe<FriendSummary>([](const FriendSummary& x) { return QString::number(x.totalDebts()); }), "FAIL"},
        {"no total counts 0", friendSummaryJson, "/debts/total", {},
         probe<FriendSummary>([](const FriendSummary& x) { return QString::number(x.totalDebts()); }), "0"},
        {"revision 0 stays 0", debtFull, "/installments_summary/revision", json(0),
         d([&](const Debt& x) { return num(x.installmentsSummary->revision); }), "0"},
        {"absent revision reads 1", debtFull, "/installments_summary/revision", {},
         d([&](const Debt& x) { return num(x.installmentsSummary->revision); }), "1"},
        {"activity id from 17.0", [] { return fixture("global_activity"); }, "/id", json(17.0),
         probe<GlobalActivity>([&](const GlobalActivity& x) { return num(x.activity.id); }), "17"},
        {"a global line without its debt", [] { return fixture("global_activity"); }, "/debt", {},
         probe<GlobalActivity>([&](const GlobalActivity& x) { return x.debt.id; }), "FAIL"},
        {"an activity without description", [] { return fixture("global_activity"); }, "/description", {},
         probe<GlobalActivity>([&](const GlobalActivity& x) { return x.activity.description; }), "FAIL"},
        {"attachment width 1024.0", attachmentFix, "/width", json(1024.0), probe<Attachment>([&](const Attachment& x) { return num(x.width); }),
         "1024"},
        {"a transfer debt without id", debtFull, "/transfer/debt/id", {}, d([](const Debt& x) { return textValue(x.transfer->debt.id); }),
         "none"},
        {"a transfer debt without reference", debtFull, "/transfer/debt/reference", {},
         d([](const Debt& x) { return x.transfer->debt.reference; }), "FAIL"},
        {"a receipt allocation without seq", [] {
             // The base receipt has no allocation, so one valid row is added here for the case to
             // take its seq away.
             json r = receiptJson();
             r["allocation"] = json::parse(R"([{"seq": 1, "amount": {"amount": 5, "currency": "USD"}}])");
             return r;
         }, "/allocation/0/seq", {}, probe<Receipt>([&](const Receipt& x) { return num(x.allocation.size()); }), "FAIL"},
        {"a payment code without expiry", paymentQrJson, "/expires_at", {},
         probe<PaymentQrCode>([](const PaymentQrCode& x) { return x.expiresAt.toIsoUtc(); }), "FAIL"},
        {"an upcoming due without direction fails the dashboard", dashboardFix, "/upcoming/0/direction", {},
         probe<Dashboard>([&](const Dashboard& x) { return num(x.upcoming.size()); }), "FAIL"},
        {"active debts 2.9", dashboardFix, "/currencies/1/active_debts", json(2.9),
         probe<Dashboard>([&](const Dashboard& x) { return num(x.currencies[1].activeDebts); }), "FAIL"},
        {"one unknown debt type fails the pending actions", [] { return fixture("pending_actions"); },
         "/debts_awaiting_acceptance/0/type", json("loan"),
         probe<PendingActions>([&](const PendingActions& x) { return num(x.actionableCount()); }), "FAIL"},
    };
    for (const auto& c : rows) EXPECT_EQ(outcome(c), c.expected) << c.name;
}

// Shows what readers may count on when the server sends little: which parts become empty lists,
// zero counts or whole default records, and which stay absent.
TEST(RecordDefaults, EmptyAndMinimalObjectsReadWithTheirDefaults) {
    const Dashboard dash = decode<Dashboard>(json::object());
    EXPECT_TRUE(dash.currencies.isEmpty() && dash.thisMonth.isEmpty() && dash.upcoming.isEmpty() &&
                dash.overdue.isEmpty() && dash.recentActivity.isEmpty());
    EXPECT_EQ(dash.upcomingCounts, UpcomingCounts{});
    EXPECT_EQ(dash.pendingActions, PendingCounts{});
    EXPECT_EQ(dash.counts, DashboardCounts{});
    EXPECT_FALSE(dash.plan);
    EXPECT_FALSE(dash.shopModeSuggested);

    EXPECT_EQ(decode<PendingActions>(json::object()).actionableCount(), 0);
    EXPECT_EQ(decode<PendingActions>(fixture("pending_actions")).actionableCount(), 4);

    const DebtPermissions empty = decode<DebtPermissions>(json::object());
    EXPECT_EQ(empty, DebtPermissions{});
    EXPECT_TRUE(empty.needsApproval.payment);
    // If these are optionals, as the next lines show, the test asks whether a value is present,
    // not whether it is true: a stored false would fail it.
    EXPECT_FALSE(empty.needsApproval.chargeIGave || empty.needsApproval.chargeIReceived);
    // An explicit false has to stay distinct from no answer, so one key is given as false and the
    // other left out. The payment flag keeps its default of true beside them.
    const auto approval = decode<NeedsApproval>(json{{"charge_i_gave", false}});
    EXPECT_TRUE(approval.payment);
    EXPECT_EQ(approval.chargeIGave, false);
    EXPECT_EQ(approval.chargeIReceived, std::nullopt);

    const InstallmentsSummary summary = decode<InstallmentsSummary>(json::object());
    // The revision starts at 1 when the key is missing, while the counts start at 0. A revision
    // sent as 0 stays 0, so the default must not be applied by testing for zero.
    EXPECT_EQ(summary.revision, 1);
    EXPECT_EQ(summary.paidCount, 0);
    EXPECT_EQ(summary.totalCount, 0);
    EXPECT_FALSE(summary.next || summary.remaining || summary.hasMissedInstallments);

    const Debt minimal = decode<Debt>(fixture("debt_minimal"));
    EXPECT_FALSE(minimal.permissions) << "no permissions key is no record, not an all-false one";
    // An entry differs from a debt here: without the key it still gets a permissions record with
    // default values, so its readers need no check for absence.
    EXPECT_EQ(decode<Entry>([] {
                  json e = fixture("entry");
                  e.erase("permissions");
                  return e;
              }())
                  .permissions,
              EntryPermissions{});

    const Attachment only = decode<Attachment>(json{{"id", "a1"}});
    EXPECT_EQ(only.status, AttachmentStatus::attached);
    EXPECT_EQ(only.width, 0);
    EXPECT_FALSE(only.url || only.thumbnailUrl || only.urlsExpireAt || only.uploadedBy);

    // Copied out by value, since the decoded analytics is a temporary that ends with this
    // statement.
    const CurrencyAnalytics block = decode<DashboardAnalytics>(analyticsJson()).currencies[0];
    EXPECT_EQ(block.onTimeToMe, OnTime{});
    // A timeline point and a person in the top list stand for at least one debt when no count is
    // sent, so they default to 1. A type row defaults to 0.
    EXPECT_EQ(block.timeline[0].count, 1);
    EXPECT_EQ(block.topOweMe[0].debts, 1);
    EXPECT_EQ(block.byType[0].debts, 0);

    const Receipt receipt = decode<Receipt>(receiptJson());
    EXPECT_TRUE(receipt.allocation.isEmpty());
    // The optional fields are tested for presence, so a note that came back as empty text and not
    // as absent would fail here.
    EXPECT_FALSE(receipt.isDownPayment || receipt.note || receipt.amended || receipt.confirmedAt ||
                 receipt.confirmedBy || receipt.paidAmount || receipt.discountAmount || receipt.generatedAt);

    // Uses the shorter change request inside the pending actions, which comes without permissions
    // and without a target version.
    const ChangeRequest change =
        decode<ChangeRequest>(fixture("pending_actions")["change_requests_awaiting_response"][0]);
    EXPECT_EQ(change.permissions, ChangePermissions{});
    EXPECT_EQ(change.targetVersion, 0);
    EXPECT_EQ(decode<TransferInvite>(json::object()), TransferInvite{});
}

// Each family writes back the fixture's exact text: every key, in order, nulls included.
TEST(RecordRoundTrip, WritersReproduceTheFixturesAndReadBackEqual) {
    // The tag only carries the record type to the generic lambda; its value is not used.
    const auto check = [](const char* name, auto tag) {
        using T = decltype(tag);
        SCOPED_TRACE(name);
        const json text = fixture(name);
        const T record = decode<T>(text);
        // Friend has two writers, and the API form is the one that must match the fixture. The
        // read-back below uses toJson for all of them, so for Friend both forms have to decode to
        // the same record.
        if constexpr (std::is_same_v<T, Friend>) EXPECT_EQ(record.toApiJson(), text);
        else EXPECT_EQ(record.toJson(), text);
        const T again = decode<T>(record.toJson());
        EXPECT_EQ(again, record);
        // Equal records must give equal hashes under the same seed, or they would be lost as keys
        // in a hash table.
        EXPECT_EQ(qHash(again, 3), qHash(record, 3));
    };
    check("debt_full", Debt{});
    check("entry", Entry{});
    check("dashboard", Dashboard{});
    check("global_activity", GlobalActivity{});
    check("change_request", ChangeRequest{});
    check("attachment", Attachment{});
    check("friend", Friend{});

    // Checked apart from the others: the record must survive the round trip and the four groups
    // must keep their order, but the text is not compared with the fixture.
    const PendingActions pending = decode<PendingActions>(fixture("pending_actions"));
    EXPECT_EQ(decode<PendingActions>(pending.toJson()), pending);
    const json written = pending.toJson();
    std::vector<std::string> keys;
    for (const auto& [k, v] : written.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"debts_awaiting_acceptance", "entries_awaiting_confirmation",
                                              "change_requests_awaiting_response", "transfers_awaiting_answer"}));
}

TEST(RecordRoundTrip, MinimalDebtWritesAllKeysWithNulls) {
    const Debt minimal = decode<Debt>(fixture("debt_minimal"));
    const json written = minimal.toJson();
    std::vector<std::string> keys, expected;
    for (const auto& [k, v] : written.items()) keys.push_back(k);
    const json full = fixture("debt_full");
    // The expected keys come from the full fixture, so a debt with hardly any data has to write
    // the same keys in the same order, with null where it has no value.
    for (const auto& [k, v] : full.items()) expected.push_back(k);
    // Pinned as a number too, so a key added to both the writer and the fixture still has to be
    // acknowledged here.
    EXPECT_EQ(keys.size(), 36u);
    EXPECT_EQ(keys, expected);
    for (const char* k : {"invitation", "permissions", "promise", "my_role", "note", "transfer", "settled_at"})
        EXPECT_TRUE(written.at(k).is_null()) << k;
    // An empty list is written as a list, not as null, although the reader accepts both.
    EXPECT_EQ(written.at("attachments"), json::array());
    EXPECT_EQ(decode<Debt>(written), minimal);
}

TEST(RecordRoundTrip, DashboardWithoutPlanAndGlobalActivityKeyOrder) {
    json d = fixture("dashboard");
    // A missing plan comes back as a null key, so the text changes on the way while the record
    // read from it stays equal.
    d.erase("plan");
    const Dashboard dash = decode<Dashboard>(d);
    const json written = dash.toJson();
    EXPECT_TRUE(written.at("plan").is_null());
    EXPECT_EQ(decode<Dashboard>(written), dash);

    // The activity and its debt share one flat object: the activity's own keys come first,
    // starting with id, and the debt is appended last.
    const json line = decode<GlobalActivity>(fixture("global_activity")).toJson();
    EXPECT_EQ(line.items().begin().key(), "id");
    EXPECT_EQ((--line.end()).key(), "debt");
}

TEST(RecordEquality, FormattedTextAndRawKeyOrderTakeNoPart) {
    json a = fixture("debt_full");
    json b = a;
    // Only the display text of two amounts is altered. It may differ between answers for the same
    // money, so it must not make two debts unequal or give them different hashes.
    b["principal"]["formatted"] = "IQD 600,000";
    b["balance"]["remaining"]["formatted"] = "300k";
    EXPECT_EQ(decode<Debt>(a), decode<Debt>(b));
    EXPECT_EQ(qHash(decode<Debt>(a), 0), qHash(decode<Debt>(b), 0));

    // "from" with its keys in another order is the same change; a different value is not.
    json c = fixture("change_request");
    json reordered = c;
    // JSON here keeps keys in the order they came, so a plain comparison of the two texts would
    // see a difference. Equality and hash both have to look past the order.
    reordered["changes"][0]["from"] = json::parse(R"({"amount": 50000, "currency": "IQD"})");
    EXPECT_EQ(decode<ChangeRequest>(c), decode<ChangeRequest>(reordered));
    EXPECT_EQ(qHash(decode<ChangeRequest>(c), 0), qHash(decode<ChangeRequest>(reordered), 0));
    json changed = c;
    // Guards the other side: ignoring key order must not go so far that one unit of money is
    // missed.
    changed["changes"][0]["from"]["amount"] = 50001;
    EXPECT_NE(decode<ChangeRequest>(c), decode<ChangeRequest>(changed));

    // The raw values are written back as they came: a money object stays an object, a date text a text.
    const json written = decode<ChangeRequest>(reordered).toJson();
    // dump() shows the key order that equality ignores, so this proves that the writer returns the
    // raw value untouched and does not sort it.
    EXPECT_EQ(written["changes"][0]["from"].dump(), R"({"amount":50000,"currency":"IQD"})");
    EXPECT_EQ(written["changes"][1]["to"], "2026-03-01");
}

TEST(RecordText, NamesTheRecordAndItsFieldsInOrder) {
    const Debt debt = decode<Debt>(fixture("debt_full"));
    EXPECT_EQ(
        debt.balance.toString(),
        "Balance(direction: BalanceDirection.theyOweMe, remaining: Money(300000 IQD), totalLent: Money(600000 IQD), "
        "totalRepaid: Money(300000 IQD), totalDiscount: Money(0 IQD), pendingIn: Money(50000 IQD), pendingOut: Money(0 "
        "IQD))");
    EXPECT_TRUE(debt.autoAccept->toString().endsWith("startsOn: true)"));
    EXPECT_TRUE(debt.toString().startsWith("Debt(id: dbt_1, reference: KV-2F9A, type: DebtType.installment,"));
    // The enumerator ends in an underscore because delete is a C++ keyword; the text form has to
    // drop it.
    EXPECT_EQ(enumText(ChangeAction::delete_), "ChangeAction.delete");
}

TEST(RecordDerived, ProgressDiscountsAndExpiries) {
    const Debt base = decode<Debt>(fixture("debt_full"));
    struct Row {
        const char* name;
        DebtType type;
        DebtStatus status;
        std::optional<qint64> principal;
        qint64 repaid;
        std::optional<double> progress;
    };
    // Progress is repaid over principal, held between 0 and 1: 300000 of 600000 is 0.5, 150 of 100
    // would be 1.5 and becomes 1, and -5 of 100 becomes 0. There is no progress at all, as opposed
    // to 0, for a missing or zero principal, which also avoids dividing by zero, for an open
    // account, and while the debt is pending. A settled debt still has it.
    const Row rows[] = {
        {"half repaid", DebtType::installment, DebtStatus::active, 600000, 300000, 0.5},
        {"over-repaid clamps to 1", DebtType::oneTime, DebtStatus::active, 100, 150, 1.0},
        {"negative repaid clamps to 0", DebtType::oneTime, DebtStatus::settled, 100, -5, 0.0},
        {"principal 0", DebtType::oneTime, DebtStatus::active, 0, 0, std::nullopt},
        {"no principal", DebtType::oneTime, DebtStatus::active, std::nullopt, 10, std::nullopt},
        {"open account", DebtType::open, DebtStatus::active, 100, 50, std::nullopt},
        {"pending", DebtType::oneTime, DebtStatus::pending, 100, 50, std::nullopt},
    };
    for (const Row& r : rows) {
        // Starts from the full fixture again, so values from one row do not carry into the next.
        Debt d = base;
        d.type = r.type;
        d.status = r.status;
        d.principal = r.principal ? std::optional(Money(*r.principal, Currency::iqd)) : std::nullopt;
        d.balance.totalRepaid = Money(r.repaid, Currency::iqd);
        EXPECT_EQ(d.progress(), r.progress) << r.name;
    }

    // Entries and receipts: discount and forgive-only.
    struct Cash {
        std::optional<qint64> discount;
        std::optional<qint64> paid;
        qint64 amount;
        bool hasDiscount;
        bool forgiveOnly;
    };
    // Forgive-only needs a real discount and a paid amount that is present and 0. With 500
    // forgiven and 0 paid it holds; with the paid amount missing it does not, as nothing says that
    // no money moved. A discount of 0 does not count as a discount.
    const Cash cash[] = {
        {std::nullopt, std::nullopt, 2500, false, false},
        {500, 0, 500, true, true},
        {500, std::nullopt, 500, true, false},
        {0, 0, 0, false, false},
    };
    Entry entry = decode<Entry>(fixture("entry"));
    Receipt receipt = decode<Receipt>(receiptJson());
    for (const Cash& c : cash) {
        const auto m = [&](std::optional<qint64> v, Currency cur) {
            return v ? std::optional(Money(*v, cur)) : std::nullopt;
        };
        entry.amount = Money(c.amount, Currency::usd);
        entry.discountAmount = m(c.discount, Currency::usd);
        entry.paidAmount = m(c.paid, Currency::usd);
        // The receipt gets the same three amounts as the entry, so the two records must agree on
        // each answer. All three are overwritten in each round, so nothing is left from the row
        // before.
        receipt.amount = entry.amount;
        receipt.discountAmount = entry.discountAmount;
        receipt.paidAmount = entry.paidAmount;
        // Without a discount the result is a zero amount and not an empty value, in USD like the
        // amount itself.
        EXPECT_EQ(entry.discount(), Money(c.discount.value_or(0), Currency::usd));
        EXPECT_EQ(entry.hasDiscount(), c.hasDiscount);
        EXPECT_EQ(entry.isForgiveOnly(), c.forgiveOnly);
        EXPECT_EQ(receipt.discount(), entry.discount());
        EXPECT_EQ(receipt.hasDiscount(), c.hasDiscount);
        EXPECT_EQ(receipt.isForgiveOnly(), c.forgiveOnly);
    }
    // The zero that stands in for a missing discount has no display text from the server, so a
    // caller cannot count on formatted being there.
    EXPECT_FALSE(decode<Entry>([] {
                     json e = fixture("entry");
                     e.erase("discount_amount");
                     return e;
                 }())
                     .discount()
                     .formatted);

    // amendedAt: none without "at" or with a number; the instant with a timestamp.
    const auto amended = [&](json mark) {
        json r = receiptJson();
        // The mark is put in raw, whatever its inner shape, because amendedAt() is what looks
        // inside it.
        r["amended"] = mark;
        return decode<Receipt>(r).amendedAt();
    };
    EXPECT_EQ(amended(json{{"by", 7}}), std::nullopt);
    // A bad time inside the mark is overlooked, unlike a bad timestamp field of the record, which
    // fails the decode.
    EXPECT_EQ(amended(json{{"at", 5}}), std::nullopt);
    EXPECT_EQ(amended(json{{"at", "2026-01-20T10:00:00Z"}}), fw::Instant::parseIso("2026-01-20T10:00:00Z"));
    // The mark itself must be an object, so plain text refuses the receipt. The empty expected
    // text in the case is not used, as the outcome is compared with FAIL directly.
    EXPECT_EQ(outcome({"amended must be an object", receiptJson, "/amended", json("yes"),
                       probe<Receipt>([](const Receipt& x) { return textValue(x.amended.has_value()); }), ""}),
              "FAIL");

    // Payment code: remaining never negative.
    const PaymentQrCode code = decode<PaymentQrCode>(paymentQrJson());
    const auto at = *fw::Instant::parseIso("2026-01-31T12:00:00Z");
    // The code runs out at 12:00:00: 90 seconds earlier leaves 90 seconds, and a minute later
    // leaves zero and not minus 60 seconds.
    EXPECT_EQ(code.remaining(at - std::chrono::seconds(90)), std::chrono::seconds(90));
    EXPECT_EQ(code.remaining(at + std::chrono::minutes(1)), fw::Instant::Duration::zero());
    EXPECT_EQ(code.discount(), Money(0, Currency::iqd));
    EXPECT_FALSE(code.hasDiscount());
    EXPECT_FALSE(code.url || code.usedAt || code.entryId);

    // Signed addresses count as expired from 60 s before their end.
    Attachment a = decode<Attachment>(fixture("attachment"));
    a.urlsExpireAt = fw::Instant::parseIso("2026-02-01T12:00:00Z");
    // The end is 12:00:00, so the limit lies at 11:59:00 and belongs to the expired side: 61
    // seconds before the end is still good, exactly 60 is not.
    EXPECT_FALSE(a.urlsExpired(*fw::Instant::parseIso("2026-02-01T11:58:59Z")));
    EXPECT_TRUE(a.urlsExpired(*fw::Instant::parseIso("2026-02-01T11:59:00Z")));
    EXPECT_TRUE(a.urlsExpired(*fw::Instant::parseIso("2026-02-01T12:05:00Z")));
    a.urlsExpireAt.reset();
    // Without an end time the addresses do not expire, however late it is.
    EXPECT_FALSE(a.urlsExpired(*fw::Instant::parseIso("2099-01-01T00:00:00Z")));

    // The due-date change of a request is its proposal.
    const ChangeRequest change = decode<ChangeRequest>(fixture("change_request"));
    EXPECT_EQ(change.proposed(), RawJson{"2026-03-01"});
    ChangeRequest noDue = change;
    // The due date is the second change in the fixture. With it gone only the money change is
    // left, and that is not a proposal.
    noDue.changes.removeAt(1);
    EXPECT_EQ(noDue.proposed(), std::nullopt);

    // A transfer's new person: the user, else the invite's label, else nobody.
    DebtTransfer t = *base.transfer;
    // This name comes from the invite: once the invite is dropped below, nobody is left and the
    // result is empty text, so the fixture's transfer has no user yet.
    EXPECT_EQ(t.newPersonName(), "Hawre");
    t.invite.reset();
    EXPECT_EQ(t.newPersonName(), "");
}

TEST(RecordDerived, DashboardCardsAnalyticsAndShares) {
    const auto summary = [](Currency c, qint64 debts) {
        CurrencySummary s;
        s.currency = c;
        s.debts = debts;
        return s;
    };
    const auto cards = [](QList<CurrencySummary> list) {
        Dashboard d;
        d.currencies = list;
        QList<Currency> out;
        for (const auto& s : d.cardCurrencies()) out << s.currency;
        return out;
    };
    // Currencies without debts get no card. If none has any, one card is kept so the screen is not
    // bare, here IQD, the first in the list. Two currencies with debts keep their order, and an
    // empty dashboard has no cards.
    EXPECT_EQ(cards({summary(Currency::iqd, 0), summary(Currency::usd, 3)}), QList<Currency>{Currency::usd});
    EXPECT_EQ(cards({summary(Currency::iqd, 0), summary(Currency::usd, 0)}), QList<Currency>{Currency::iqd});
    EXPECT_EQ(cards({summary(Currency::iqd, 2), summary(Currency::usd, 1)}),
              (QList<Currency>{Currency::iqd, Currency::usd}));
    EXPECT_TRUE(cards({}).isEmpty());

    DashboardAnalytics analytics;
    EXPECT_FALSE(analytics.of(Currency::iqd));
    CurrencyAnalytics usd, iqd, iqd2;
    usd.currency = Currency::usd;
    iqd.currency = iqd2.currency = Currency::iqd;
    // Makes the second IQD block differ from the first, so the comparison below can tell that the
    // first match is returned.
    iqd2.onTimeToMe.total = 9;
    analytics.currencies = {usd, iqd, iqd2};
    EXPECT_EQ(analytics.of(Currency::iqd), iqd);

    EXPECT_EQ(decode<DashboardAnalytics>(analyticsJson()).currencies[0].byType[0].total(), Money(7000, Currency::iqd));

    // Shares are thousandths cut down, not rounded: 2 of 3 is 666.67 and gives 666. A whole of 0
    // or a negative side gives 0, and 7 of 5 stops at 1000. In the last row part times 1000 does
    // not fit in 64 bits, so the result must be reached without that overflow.
    const std::pair<std::pair<qint64, qint64>, qint64> shares[] = {
        {{1, 3}, 333},
        {{2, 3}, 666},
        {{5, 0}, 0},
        {{7, 5}, 1000},
        {{-1, 5}, 0},
        {{1, -5}, 0},
        {{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()}, 1000},
    };
    for (const auto& [in, out] : shares) EXPECT_EQ(perMille(in.first, in.second), out) << in.first << "/" << in.second;
}
