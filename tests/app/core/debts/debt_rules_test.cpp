/*
 * Pins down the rules that turn debts, entries, permissions and API errors into menus, payment
 * suggestions, due states, request bodies and balance previews. Tests mostly decode a fixture into
 * a fresh object, overwrite the fields a rule reads, and compare the result with an exact value,
 * so the order of a returned list is part of what is checked. Rules with many cases run through
 * tables of named rows, and the name is streamed into the failure message. Quick filters are also
 * checked as a round trip: a filter is applied to a query and then recognised again from the
 * result. No mutable fixture object is shared between tests, so they can run in any order.
 */
#include "app/core/debts/domain/change_logic.h"
#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/domain/entry_preview.h"
#include "app/core/debts/domain/promise_logic.h"
#include "app/features/debts/domain/quick_filters.h"
#include "framework/platform/app_timer.h"
#include "tests/app/features/debts/record_fixtures.h"

#include <gtest/gtest.h>
#include <limits>

using namespace debts_test;

namespace {

// Decodes again on every call and returns by value, so a test may overwrite fields without
// affecting the next caller.
Debt baseDebt() { return decode<Debt>(fixture("debt_full")); }
Entry baseEntry() { return decode<Entry>(fixture("entry")); }
// Expects an ISO date such as 2026-02-01. Qt returns an invalid QDate for text it cannot parse, so
// a typo in a test date does not fail here but in a later comparison.
QDate day(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
// The number is in the currency's smallest unit as these rules write it: 45000 dinars is sent as
// "45000", while 1050 in dollars is sent as "10.50".
Money iqd(qint64 v) { return Money(v, Currency::iqd); }

}  // namespace

// The code must match in full and in case. A prefix match would confuse LENDING_LIMIT_REACHED with
// LENDING_LIMIT_REACHED_OTHER, and a match ignoring case would accept not_found. Codes outside the
// known set fall back to other.
TEST(DebtRules, ClassifyDebtErrorByExactCode) {
    const std::pair<const char*, DebtErrorKind> rows[] = {
        {"STALE_VERSION", DebtErrorKind::changed},
        {"DEBT_NOT_ACTIVE", DebtErrorKind::changed},
        {"CHANGE_REQUEST_NOT_PENDING", DebtErrorKind::changed},
        {"CHANGE_REQUEST_FAILED", DebtErrorKind::changeFailed},
        {"TOO_MANY_REQUESTS", DebtErrorKind::rateLimited},
        {"DEBT_READ_ONLY", DebtErrorKind::readOnly},
        {"LENDING_LIMIT_REACHED", DebtErrorKind::limit},
        {"LENDING_LIMIT_REACHED_OTHER", DebtErrorKind::otherLimit},
        {"AMOUNT_EXCEEDS_REMAINING", DebtErrorKind::amountTooHigh},
        {"SCHEDULE_TOTAL_MISMATCH", DebtErrorKind::scheduleMismatch},
        {"SCHEDULE_OUTDATED", DebtErrorKind::scheduleOutdated},
        {"NOT_FRIENDS", DebtErrorKind::notFriends},
        {"USER_NOT_FOUND", DebtErrorKind::notFriends},
        {"NOT_FOUND", DebtErrorKind::notFound},
        {"not_found", DebtErrorKind::other},
        {"Stale_Version", DebtErrorKind::other},
        {"NETWORK_ERROR", DebtErrorKind::other},
        {"INVALID_RESPONSE", DebtErrorKind::other},
    };
    // The HTTP status stays at 409 for every row, so only the code can account for the different
    // kinds.
    for (const auto& [code, kind] : rows)
        EXPECT_EQ(classifyDebtError(ApiException(409, QString::fromLatin1(code))), kind) << code;
}

TEST(DebtRules, MetaMoneyAndPlanLimit) {
    // One meta object serves both readers below. It mixes a valid money object with a plain
    // number, an array and a money object whose amount is not numeric.
    const json meta = json::parse(R"({"difference": {"amount": 250, "currency": "usd"}, "max": 5, "list": [1],
                                      "bad": {"amount": "x", "currency": "USD"}, "used": 3.0, "limit": 5, "plan": "free"})");
    const ApiException e(422, QStringLiteral("SCHEDULE_TOTAL_MISMATCH"), std::nullopt, {}, meta);
    // The currency code is accepted in lower case, and 250 is taken as minor units, not as 250
    // dollars.
    EXPECT_EQ(metaMoney(e, QStringLiteral("difference")), Money(250, Currency::usd));
    // A value that is not an object, or a key that is absent, means there is no money to show and
    // gives none without an error.
    EXPECT_EQ(metaMoney(e, QStringLiteral("max")), std::nullopt);
    EXPECT_EQ(metaMoney(e, QStringLiteral("list")), std::nullopt);
    EXPECT_EQ(metaMoney(e, QStringLiteral("missing")), std::nullopt);
    // Once the value is an object it has to decode as money. A malformed amount throws instead of
    // passing for an absent one, so callers must be ready for DecodeError.
    EXPECT_THROW(metaMoney(e, QStringLiteral("bad")), DecodeError);

    // JSON may carry a whole number as 3.0; it is read as the integer 3.
    EXPECT_EQ(PlanLimitInfo::fromMeta(meta), (PlanLimitInfo{3, 5, QStringLiteral("free")}));
    // Absent keys leave the defaults in place, whereas a key that is present with the wrong type
    // throws: the string "3" is not converted to a number, nor the number 2 to a plan name.
    EXPECT_EQ(PlanLimitInfo::fromMeta(json::object()), PlanLimitInfo{});
    EXPECT_THROW(PlanLimitInfo::fromMeta(json{{"used", "3"}}), DecodeError);
    EXPECT_THROW(PlanLimitInfo::fromMeta(json{{"plan", 2}}), DecodeError);
}

TEST(DebtRules, ActionsAndQuickActions) {
    DebtPermissions none;
    EXPECT_TRUE(allowedDebtActions(none).isEmpty());
    // Absent permissions grant nothing, the same as a permissions object with no flag set.
    EXPECT_TRUE(allowedDebtActions(std::nullopt).isEmpty());
    EXPECT_TRUE(quickDebtActions(none, std::nullopt).isEmpty());
    EXPECT_TRUE(quickDebtActions(std::nullopt, std::nullopt).isEmpty());

    DebtPermissions all;
    all.canAccept = all.canReject = all.canCancel = all.canEditDirectly = all.canAddCharge = all.canAddPayment = true;
    // The list has its own fixed order, with reject before accept, whatever order the flags were
    // set in. A subset keeps that relative order, as the next case shows.
    EXPECT_EQ(allowedDebtActions(all),
              (QList<DebtAction>{DebtAction::reject, DebtAction::accept, DebtAction::cancel, DebtAction::edit,
                                 DebtAction::addCharge, DebtAction::recordPayment}));
    DebtPermissions some;
    some.canAddPayment = some.canReject = true;
    EXPECT_EQ(allowedDebtActions(some), (QList<DebtAction>{DebtAction::reject, DebtAction::recordPayment}));

    all.canReceiveByQr = all.canRemind = all.canPromise = true;
    EXPECT_EQ(
        quickDebtActions(all, std::nullopt),
        (QList<QuickDebtAction>{QuickDebtAction::receiveByQr, QuickDebtAction::remind, QuickDebtAction::promise}));
    // The fixture debt carries a promise, and an existing promise removes the quick action for
    // making one even though canPromise is still set.
    EXPECT_EQ(quickDebtActions(all, baseDebt().promise),
              (QList<QuickDebtAction>{QuickDebtAction::receiveByQr, QuickDebtAction::remind}));
}

// Suggested amounts come in the order whole remainder, next installment, half. The installment is
// offered only when it is above 0 and below the remainder. Half is rounded down and dropped when
// it is 0 or repeats the installment: 7 left gives 7 and 3, 1 left gives only 1, and 10 left with
// an installment of 5 gives 10 and 5 once.
TEST(DebtRules, ReceiveQrChips) {
    struct Row {
        const char* name;
        DebtType type;
        qint64 left;
        std::optional<qint64> nextInstallment;  // none: no summary
        // Stands in for the installment amount when there is no summary, and only on an
        // installment debt: 4 gives a chip there but is ignored on an open debt.
        std::optional<qint64> nextDueAmount;
        QList<std::pair<ReceiveQrChip, qint64>> chips;
    };
    using K = ReceiveQrChip;
    const Row rows[] = {
        {"nothing left", DebtType::oneTime, 0, std::nullopt, std::nullopt, {}},
        {"one unit left", DebtType::oneTime, 1, std::nullopt, std::nullopt, {{K::allLeft, 1}}},
        {"odd amount", DebtType::oneTime, 7, std::nullopt, std::nullopt, {{K::allLeft, 7}, {K::half, 3}}},
        {"installment equal to half",
         DebtType::installment,
         10,
         5,
         std::nullopt,
         {{K::allLeft, 10}, {K::nextInstallment, 5}}},
        {"installment not below left", DebtType::installment, 10, 10, std::nullopt, {{K::allLeft, 10}, {K::half, 5}}},
        {"installment of 0", DebtType::installment, 10, 0, std::nullopt, {{K::allLeft, 10}, {K::half, 5}}},
        {"no summary takes the next due amount",
         DebtType::installment,
         10,
         std::nullopt,
         4,
         {{K::allLeft, 10}, {K::nextInstallment, 4}, {K::half, 5}}},
        {"next due amount ignored on other types",
         DebtType::open,
         10,
         std::nullopt,
         4,
         {{K::allLeft, 10}, {K::half, 5}}},
    };
    for (const Row& r : rows) {
        Debt d = baseDebt();
        d.type = r.type;
        d.balance.remaining = iqd(r.left);
        // Clears whatever summary the fixture brought, so a row without an installment really
        // tests the path with no summary.
        d.installmentsSummary.reset();
        if (r.nextInstallment) {
            InstallmentsSummary s;
            s.next = NextInstallment{1, day("2026-02-01"), iqd(*r.nextInstallment), iqd(*r.nextInstallment)};
            d.installmentsSummary = s;
        }
        // Assigned on every row, also with none, because a due amount left over from the fixture
        // could add a chip the row does not expect.
        d.nextDueAmount = r.nextDueAmount ? std::optional(iqd(*r.nextDueAmount)) : std::nullopt;
        QList<std::pair<ReceiveQrChip, qint64>> got;
        // Reduces the chips to kind and amount so that they compare directly with the row. The
        // currency is not part of this comparison.
        for (const auto& c : receiveQrChips(d)) got.append({c.kind, c.money.amount});
        EXPECT_EQ(got, r.chips) << r.name;
    }
}

TEST(DebtRules, RemindWaitUntil) {
    // The current time is passed in as an argument here, so the boundary can be tested exactly and
    // without a clock.
    const auto now = *fw::Instant::parseIso("2026-01-31T09:00:00Z");
    DebtPermissions p;
    EXPECT_EQ(remindWaitUntil(std::nullopt, now), std::nullopt);
    EXPECT_EQ(remindWaitUntil(p, now), std::nullopt);
    p.remindAvailableAt = now;
    EXPECT_EQ(remindWaitUntil(p, now), std::nullopt) << "an instant equal to now allows a reminder";
    // One microsecond past now is already enough to wait, and the result is the stored instant
    // itself, not a duration.
    p.remindAvailableAt = now + std::chrono::microseconds(1);
    EXPECT_EQ(remindWaitUntil(p, now), p.remindAvailableAt);
}

TEST(DebtRules, DueStateFromTheBaghdadDayOfTheAppClock) {
    // 21:30 UTC is already the 1st of February in the UTC+3 calendar.
    fw::ManualClock clock(*fw::Instant::parseIso("2026-01-31T21:30:00Z"));
    struct Row {
        const char* name;
        DebtStatus status;
        bool overdue;
        std::optional<QDate> next;
        std::optional<DueState> expected;
    };
    // The overdue flag, not the date, decides between the two families of results, and the day
    // count is then kept within range. Unflagged past dates become DueToday, and flagged ones
    // count at least one day even when the date is today or ahead. From 29 January to 1 February
    // is 3 days. Debts that are not active, or have no next date, have no due state.
    const Row rows[] = {
        {"due today", DebtStatus::active, false, day("2026-02-01"), DueToday{}},
        {"due tomorrow", DebtStatus::active, false, day("2026-02-02"), DueTomorrow{}},
        {"due in two days", DebtStatus::active, false, day("2026-02-03"), DueInDays{2}},
        {"past but not flagged", DebtStatus::active, false, day("2026-01-25"), DueToday{}},
        {"overdue three days", DebtStatus::active, true, day("2026-01-29"), OverdueDays{3}},
        {"overdue flagged today", DebtStatus::active, true, day("2026-02-01"), OverdueDays{1}},
        {"overdue flagged ahead", DebtStatus::active, true, day("2026-02-05"), OverdueDays{1}},
        {"pending", DebtStatus::pending, true, day("2026-01-29"), std::nullopt},
        {"settled", DebtStatus::settled, false, day("2026-02-01"), std::nullopt},
        {"no next due date", DebtStatus::active, true, std::nullopt, std::nullopt},
    };
    for (const Row& r : rows) {
        Debt d = baseDebt();
        d.status = r.status;
        d.isOverdue = r.overdue;
        d.nextDueDate = r.next;
        // dueState takes no time argument. The expected days are counted from 1 February, the
        // local day of the manual clock; in UTC it is still 31 January and the counts would be one
        // day off.
        EXPECT_EQ(dueState(d), r.expected) << r.name;
    }
}

TEST(ChangeRules, DebtAndEntryMenus) {
    using M = DebtMenuItem;
    Debt d = baseDebt();
    // Starts with no flags, so what remains in the menu depends on the status alone.
    d.permissions = DebtPermissions{};
    d.status = DebtStatus::active;
    EXPECT_EQ(debtMenuItems(d), (QList<M>{M::requests, M::statement}));
    d.status = DebtStatus::pending;
    EXPECT_TRUE(debtMenuItems(d).isEmpty());
    // Absent permissions are not the same as empty ones here: the debt is still pending, yet the
    // statement is offered, while the empty object above gave no items.
    d.permissions.reset();
    EXPECT_EQ(debtMenuItems(d), QList<M>{M::statement});

    DebtPermissions p;
    p.canForgive = p.canPromise = p.canEditDirectly = p.canEditLabel = p.canRequestEdit = p.canRequestDueDateExtension =
        true;
    p.canReschedule = p.canClose = p.canRequestAttachmentChange = p.canRequestDelete = p.canDelete = true;
    p.canSetAutoAccept = p.canTransfer = p.canArchive = p.canUnarchive = true;
    d.permissions = p;
    d.status = DebtStatus::active;
    // Removing a promise needs an own promise as well as canPromise, so the flags alone would
    // leave that item out of the full menu. The fixture must contain a promise for this access to
    // be valid.
    d.promise->byMe = true;
    // Fifteen flags give fifteen items. The other three are removePromise, which shares
    // canPromise, and requests and statement, which need no flag on an active debt. A new item has
    // to be placed in this order deliberately.
    EXPECT_EQ(debtMenuItems(d),
              (QList<M>{M::forgive, M::promise, M::removePromise, M::editPending, M::renameInvitee, M::requestEdit,
                        M::extendDueDate, M::reschedule, M::close, M::photos, M::requestDelete, M::deleteNotJoined,
                        M::autoAccept, M::transfer, M::archive, M::unarchive, M::requests, M::statement}));
    d.permissions->canPromise = false;
    EXPECT_FALSE(debtMenuItems(d).contains(M::removePromise)) << "an own promise without can_promise";

    using E = EntryMenuItem;
    Entry e = baseEntry();  // a confirmed payment
    EXPECT_EQ(entryMenuItems(e), (QList<E>{E::requestEdit, E::photos, E::requestDelete, E::receipt}));
    // Drops the fixture's permissions so that only the two flags set next can add items. The entry
    // is still a payment, but while it is pending it offers no receipt.
    e.permissions = EntryPermissions{};
    e.permissions.canEditDirectly = e.permissions.canWithdraw = true;
    e.status = EntryStatus::pending;
    EXPECT_EQ(entryMenuItems(e), (QList<E>{E::editPending, E::withdraw}));
    // With no flags left, a receipt is the only item that could appear, and it depends on the
    // entry being both confirmed and a payment.
    e.permissions = EntryPermissions{};
    e.status = EntryStatus::confirmed;
    e.kind = EntryKind::charge;
    EXPECT_TRUE(entryMenuItems(e).isEmpty()) << "a confirmed charge has no receipt";
}

// The shape of the value mostly decides the result, not the field name: a complete money object
// becomes money even under title, and a date becomes a date even under note. Only direction gives
// its words a special meaning. Whatever is not recognised is kept as text, so nothing sent by the
// server is lost or rejected.
TEST(ChangeRules, ParseChangeValue) {
    // Keeps two cases apart: no raw value at all, passed as none, and a raw value that is JSON
    // null. Both must end up as NoValue.
    const auto parse = [](const char* field, std::optional<json> raw) {
        return parseChangeValue(QString::fromLatin1(field), raw ? std::optional(RawJson{*raw}) : std::nullopt);
    };
    EXPECT_EQ(parse("note", std::nullopt), ChangeValue(NoValue{}));
    EXPECT_EQ(parse("note", json("")), ChangeValue(NoValue{}));
    EXPECT_EQ(parse("note", json(nullptr)), ChangeValue(NoValue{}));
    EXPECT_EQ(parse("title", json::parse(R"({"amount": 500, "currency": "IQD"})")), ChangeValue(MoneyValue{iqd(500)}));
    // Without a currency the object is not money, so it is shown as compact JSON text instead of
    // raising an error.
    EXPECT_EQ(parse("note", json::parse(R"({"amount": "500"})")), ChangeValue(TextValue{R"({"amount":"500"})"}));
    for (const char* out : {"i_gave", "out"})
        EXPECT_EQ(parse("direction", json(out)), ChangeValue(DirectionValue{MoneyFlow::outgoing}));
    // Under direction, words other than the outgoing ones read as incoming, even an unknown one
    // such as "sideways".
    for (const char* in : {"in", "i_received", "sideways"})
        EXPECT_EQ(parse("direction", json(in)), ChangeValue(DirectionValue{MoneyFlow::incoming}));
    EXPECT_EQ(parse("note", json("out")), ChangeValue(TextValue{"out"}));
    EXPECT_EQ(parse("note", json("2026-03-01")), ChangeValue(DateValue{day("2026-03-01")}));
    // Only the full form with two-digit month and day counts as a date. An unpadded date or a
    // timestamp stays text, even in a field named due_date.
    EXPECT_EQ(parse("due_date", json("2026-3-1")), ChangeValue(TextValue{"2026-3-1"}));
    EXPECT_EQ(parse("due_date", json("2026-03-01T10:00:00Z")), ChangeValue(TextValue{"2026-03-01T10:00:00Z"}));
    // Bare numbers and booleans are shown by their JSON spelling; a number under amount is not
    // taken for money, as it has no currency.
    EXPECT_EQ(parse("amount", json(5)), ChangeValue(TextValue{"5"}));
    EXPECT_EQ(parse("flag", json(true)), ChangeValue(TextValue{"true"}));
}

TEST(ChangeRules, EditBodiesAreNoneWhenNothingChanged) {
    const Debt d = baseDebt();  // title "Car repair", note "Paid the garage directly"
    // Both texts are trimmed before they are compared, so added spaces alone do not produce a
    // request. None tells the caller there is nothing to send.
    EXPECT_EQ(ChangeBodies::editDebt(d, "  Paid the garage directly ", "  Car repair  "), std::nullopt);
    // A blank note over an existing one is sent as null to clear it. The title is unchanged and
    // must be left out of the changes.
    EXPECT_EQ(*ChangeBodies::editDebt(d, "   ", "Car repair"),
              json::parse(R"({"target_type": "debt", "action": "edit", "changes": {"note": null}})"));
    EXPECT_EQ(*ChangeBodies::editDebt(d, "New note", " Garage "),
              json::parse(
                  R"({"target_type": "debt", "action": "edit", "changes": {"title": "Garage", "note": "New note"}})"));
    // Absent and empty notes count as equal, otherwise saving an untouched form would ask to clear
    // a note that does not exist.
    Debt noNote = d;
    noNote.note.reset();
    EXPECT_EQ(ChangeBodies::editDebt(noNote, "", "Car repair"), std::nullopt);

    // The fixture's entry: amount 55,000, paid 50,000, discount 5,000, incoming, 2026-01-18, "Cash at the shop".
    const Entry e = baseEntry();
    // The edited amount is compared with the paid 50,000, not with the 55,000 that includes the
    // discount. Comparing with the larger figure would report a change on an untouched form.
    EXPECT_EQ(ChangeBodies::editEntry(e, 50000, MoneyFlow::incoming, 5000, "Cash at the shop", day("2026-01-18")),
              std::nullopt);
    // None for direction or discount means leave it as it is. It is not read as a change from the
    // fixture's incoming direction or its 5,000 discount.
    EXPECT_EQ(ChangeBodies::editEntry(e, 50000, std::nullopt, std::nullopt, " Cash at the shop ", day("2026-01-18")),
              std::nullopt);
    // A discount of 0 is a real value here: it replaces 5,000 and is sent as "0", unlike none.
    // Amounts travel as strings, and outgoing is written as i_gave.
    EXPECT_EQ(*ChangeBodies::editEntry(e, 45000, MoneyFlow::outgoing, 0, "", day("2026-01-20")),
              json::parse(R"({"target_type": "entry", "entry_id": "ent_3", "action": "edit",
                              "changes": {"amount": "45000", "discount": "0", "occurred_at": "2026-01-20", "note": null,
                                          "direction": "i_gave"}})"));
    // Without a paid amount or a discount, a new discount still counts as a change. Cents are
    // padded to two digits, so 1050 becomes "10.50" and 5 becomes "0.05", not "0.5".
    Entry dollars = e;
    dollars.amount = Money(1000, Currency::usd);
    dollars.paidAmount.reset();
    dollars.discountAmount.reset();
    EXPECT_EQ(
        (*ChangeBodies::editEntry(dollars, 1050, std::nullopt, 5, "Cash at the shop", day("2026-01-18")))["changes"],
        json::parse(R"({"amount": "10.50", "discount": "0.05"})"));
}

TEST(ChangeRules, OtherBodies) {
    // A blank reason is left out of the body entirely, not sent as an empty string or null; other
    // reasons are trimmed first.
    EXPECT_EQ(ChangeBodies::extendDueDate(day("2026-03-01"), "   "),
              json::parse(R"({"target_type": "debt", "action": "extend_due_date", "new_due_date": "2026-03-01"})"));
    EXPECT_EQ(ChangeBodies::extendDueDate(day("2026-03-01"), " Salary is late "),
              json::parse(R"({"target_type": "debt", "action": "extend_due_date", "new_due_date": "2026-03-01",
                              "reason": "Salary is late"})"));
    const Entry e = baseEntry();
    // A null entry pointer aims the change at the debt itself. With an entry, the target type
    // changes and its id is added, as in the removal below.
    EXPECT_EQ(
        ChangeBodies::addPhotos(nullptr, {"up_1", "up_2"}),
        json::parse(R"({"target_type": "debt", "action": "add_attachments", "attachment_ids": ["up_1", "up_2"]})"));
    EXPECT_EQ(
        ChangeBodies::removePhotos(&e, {"att_9"}),
        json::parse(
            R"({"target_type": "entry", "entry_id": "ent_3", "action": "remove_attachments", "attachment_ids": ["att_9"]})"));
    EXPECT_EQ(ChangeBodies::deleteEntry(e),
              json::parse(R"({"target_type": "entry", "entry_id": "ent_3", "action": "delete"})"));
    // Rows carry minor units and the currency is given once for the whole schedule: 12550 cents is
    // written as "125.50". The order of the rows is kept.
    EXPECT_EQ(ChangeBodies::reschedule(Currency::usd, {{day("2026-03-01"), 12550}, {day("2026-04-01"), 5}}),
              json::parse(R"({"target_type": "debt", "action": "reschedule", "schedule": [
                  {"due_date": "2026-03-01", "amount": "125.50"}, {"due_date": "2026-04-01", "amount": "0.05"}]})"));
}

TEST(PromiseRules, ChoicesAndLastDate) {
    using P = PromiseChoice;
    // The second date is the salary day, not a limit: the choice a week ahead, on the 17th, is
    // still offered though it falls after the 11th. A salary day equal to one of the other choices
    // is dropped, so no date appears twice.
    EXPECT_EQ(promiseChoices(day("2024-06-10"), day("2024-06-11")),
              (QList<PromiseDate>{{P::tomorrow, day("2024-06-11")}, {P::inAWeek, day("2024-06-17")}}));
    EXPECT_EQ(promiseChoices(day("2024-06-10"), day("2024-06-17")).size(), 2);
    EXPECT_EQ(promiseChoices(day("2024-06-10"), day("2024-06-25")),
              (QList<PromiseDate>{{P::tomorrow, day("2024-06-11")},
                                  {P::inAWeek, day("2024-06-17")},
                                  {P::salaryDay, day("2024-06-25")}}));
    // The salary day is appended last even when it is not the latest date: here a week ahead is 4
    // January, after the salary day on the 1st.
    EXPECT_EQ(promiseChoices(day("2024-12-28"), day("2025-01-01")).last(),
              (PromiseDate{P::salaryDay, day("2025-01-01")}));
    EXPECT_EQ(lastPromiseDate(day("2024-03-01")), day("2025-03-01"));
    // The limit is 365 days, not a calendar year. The span from 1 March 2023 crosses 29 February
    // 2024 and so ends on that day; adding a year would give 1 March.
    EXPECT_EQ(lastPromiseDate(day("2023-03-01")), day("2024-02-29"));
}

TEST(QuickFilterRules, OfAndApply) {
    // Gives every query the same two leading strings, so the queries compared below are built to
    // differ in their filters only.
    const auto q = [](ListQuery::Filters f) {
        return ListQuery(QStringLiteral("aram"), QStringLiteral("due"), std::move(f));
    };
    struct Row {
        const char* name;
        ListQuery::Filters filters;
        std::optional<QuickFilter> expected;
    };
    // Only status, role, overdue and archived take part in recognition; currency and type are
    // ignored, and an empty value set counts as an absent key. The match must be exact: a missing
    // role, a second status or an additional quick key means no quick filter is selected, which
    // differs from all.
    const Row rows[] = {
        {"nothing", {}, QuickFilter::all},
        {"only other keys and empty sets", {{"currency", {"IQD"}}, {"status", {}}}, QuickFilter::all},
        {"owed to me in any order", {{"status", {"active"}}, {"role", {"lender"}}}, QuickFilter::owedToMe},
        {"i owe", {{"role", {"borrower"}}, {"status", {"active"}}}, QuickFilter::iOwe},
        {"overdue", {{"overdue", {"true"}}, {"type", {"open"}}}, QuickFilter::overdue},
        {"settled", {{"status", {"settled"}}}, QuickFilter::settled},
        {"archived", {{"archived", {"true"}}}, QuickFilter::archived},
        {"status alone", {{"status", {"active"}}}, std::nullopt},
        {"two statuses", {{"role", {"lender"}}, {"status", {"active", "settled"}}}, std::nullopt},
        {"an extra quick key", {{"status", {"settled"}}, {"archived", {"true"}}}, std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(quickFilterOf(q(r.filters)), r.expected) << r.name;

    // Choosing all removes the quick keys but keeps the currency, so the user's other filters
    // survive the switch.
    const ListQuery applied = applyQuickFilter(q({{"status", {"settled"}}, {"currency", {"IQD"}}}), QuickFilter::all);
    EXPECT_EQ(applied, q({{"currency", {"IQD"}}}));
    EXPECT_EQ(quickFilterOf(applied), QuickFilter::all);
    const ListQuery owed = applyQuickFilter(applied, QuickFilter::owedToMe);
    EXPECT_EQ(owed, q({{"currency", {"IQD"}}, {"role", {"lender"}}, {"status", {"active"}}}));
    EXPECT_EQ(quickFilterOf(owed), QuickFilter::owedToMe);
    // The previous role and status must be removed before archived is set. If either stayed
    // behind, the query would carry an extra quick key and match no quick filter.
    EXPECT_EQ(quickFilterOf(applyQuickFilter(owed, QuickFilter::archived)), QuickFilter::archived);
}

TEST(EntryPreviewRules, DiscountRulesAndBalanceAfterEntry) {
    Debt d = baseDebt();
    d.type = DebtType::oneTime;
    // The debt type is checked first: these flags would not help on a one-time debt.
    EXPECT_FALSE(DiscountRules::receivedPayment(d, 100, true, true, false)) << "never on a one-time debt";
    d.type = DebtType::open;
    // On an open debt the first flag is enough by itself, even with 0 and the last flag set.
    // Without it, three things are needed together: a number above 0, the second flag set and the
    // last flag clear. The next four checks break these conditions in turn, starting from the case
    // that passes.
    EXPECT_TRUE(DiscountRules::receivedPayment(d, 0, true, false, true));
    EXPECT_TRUE(DiscountRules::receivedPayment(d, 100, false, true, false));
    EXPECT_FALSE(DiscountRules::receivedPayment(d, 0, false, true, false));
    EXPECT_FALSE(DiscountRules::receivedPayment(d, 100, false, true, true));
    EXPECT_FALSE(DiscountRules::receivedPayment(d, 100, false, false, false));

    EXPECT_EQ(DiscountRules::problemOf(0, 0, std::nullopt), DiscountProblem::nothing);
    // Payment and discount are added before the comparison with the limit: 50 + 10 = 60 exceeds 55
    // but may equal 60. With no limit given, no sum is too much.
    EXPECT_EQ(DiscountRules::problemOf(50, 10, 55), DiscountProblem::tooMuch);
    EXPECT_EQ(DiscountRules::problemOf(50, 10, 60), std::nullopt);
    EXPECT_EQ(DiscountRules::problemOf(50, 10, std::nullopt), std::nullopt);
    EXPECT_EQ(direction(ChargeDirection::iReceived), "i_received");

    struct Row {
        const char* name;
        DebtType type;
        std::optional<DebtRole> role;
        BalanceDirection direction;
        qint64 remaining;
        qint64 total;
        bool received;
        EntryKind kind;
        BalancePreview expected;
    };
    using B = BalanceDirection;
    // The two ends of the range are not symmetric: the lowest value has no positive counterpart in
    // 64 bits, so a plain negation of it would overflow.
    constexpr qint64 kTop = std::numeric_limits<qint64>::max();
    constexpr qint64 kBottom = std::numeric_limits<qint64>::min();
    const Row rows[] = {
        {"borrower pays part",
         DebtType::oneTime,
         DebtRole::borrower,
         B::iOweThem,
         100,
         40,
         false,
         EntryKind::payment,
         {B::iOweThem, iqd(60)}},
        {"borrower pays all",
         DebtType::oneTime,
         DebtRole::borrower,
         B::iOweThem,
         100,
         100,
         false,
         EntryKind::payment,
         {B::settledUp, iqd(0)}},
        {"borrower pays more",
         DebtType::oneTime,
         DebtRole::borrower,
         B::iOweThem,
         100,
         120,
         false,
         EntryKind::payment,
         {B::settledUp, iqd(0)}},
        {"lender receives part",
         DebtType::installment,
         DebtRole::lender,
         B::theyOweMe,
         100,
         30,
         true,
         EntryKind::payment,
         {B::theyOweMe, iqd(70)}},
        {"no role reads as borrower",
         DebtType::oneTime,
         std::nullopt,
         B::theyOweMe,
         100,
         30,
         true,
         EntryKind::payment,
         {B::iOweThem, iqd(70)}},
        {"open: received charge crosses over",
         DebtType::open,
         DebtRole::lender,
         B::theyOweMe,
         30,
         50,
         true,
         EntryKind::charge,
         {B::iOweThem, iqd(20)}},
        {"open: given charge grows",
         DebtType::open,
         DebtRole::lender,
         B::theyOweMe,
         30,
         50,
         false,
         EntryKind::charge,
         {B::theyOweMe, iqd(80)}},
        {"open: payment from settled",
         DebtType::open,
         std::nullopt,
         B::settledUp,
         0,
         25,
         true,
         EntryKind::payment,
         {B::theyOweMe, iqd(25)}},
        {"open: back to square",
         DebtType::open,
         std::nullopt,
         B::iOweThem,
         25,
         25,
         false,
         EntryKind::payment,
         {B::settledUp, iqd(0)}},
        // Server balances anywhere in 64 bits: the preview stays at the end it passes.
        {"open: a payment past the top",
         DebtType::open,
         std::nullopt,
         B::theyOweMe,
         kTop,
         kTop,
         false,
         EntryKind::payment,
         {B::theyOweMe, iqd(kTop)}},
        {"open: a charge past the bottom",
         DebtType::open,
         std::nullopt,
         B::iOweThem,
         kTop,
         kTop,
         true,
         EntryKind::charge,
         {B::iOweThem, iqd(kTop)}},
        {"open: the most negative balance owed",
         DebtType::open,
         std::nullopt,
         B::iOweThem,
         kBottom,
         0,
         true,
         EntryKind::payment,
         {B::theyOweMe, iqd(kTop)}},
        {"open: the most negative balance due",
         DebtType::open,
         std::nullopt,
         B::theyOweMe,
         kBottom,
         0,
         true,
         EntryKind::charge,
         {B::iOweThem, iqd(kTop)}},
        {"paid below the bottom",
         DebtType::oneTime,
         DebtRole::borrower,
         B::iOweThem,
         kBottom,
         1,
         false,
         EntryKind::payment,
         {B::settledUp, iqd(0)}},
        {"paid back past the top",
         DebtType::oneTime,
         DebtRole::lender,
         B::theyOweMe,
         kTop,
         -1,
         true,
         EntryKind::payment,
         {B::theyOweMe, iqd(kTop)}},
    };
    // The same debt object is reused, so each field that the rows vary has to be assigned on every
    // pass, including a role of none, or a value from the previous row would leak in.
    for (const Row& r : rows) {
        d.type = r.type;
        d.myRole = r.role;
        d.balance.direction = r.direction;
        d.balance.remaining = iqd(r.remaining);
        EXPECT_EQ(balanceAfterEntry(d, iqd(r.total), r.received, r.kind), r.expected) << r.name;
    }
}
