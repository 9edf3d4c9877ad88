/*
 * Checks the rules of the debt wizard's state: which steps it shows, when a step lets the user go
 * on, and what request body comes out at the end. Most tests fill a plain WizardState by hand,
 * change one field at a time and ask it again, so the order of the statements within a test
 * matters. Amounts enter as typed text and are compared as whole minor units, while the current
 * day is passed in as an argument. The last test covers WizardArgs as a key for hashing and
 * ordered maps.
 */
#include "app/features/debt_wizard/domain/wizard_state.h"
#include "tests/app/features/debts/record_fixtures.h"

#include <gtest/gtest.h>
#include <limits>

using namespace debts_test;

namespace {

// Text that is not an ISO date gives an invalid QDate rather than an error, so a typo here would
// only show up in a later expectation.
QDate day(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }
// A fixed day keeps the results independent of the clock. At namespace scope it can also be used
// in the row lambdas without a capture.
const QDate kToday = day("2026-02-10");

PublicUser person(qint64 id, const char* name, bool invited = false) {
    PublicUser u;
    u.id = id;
    u.name = QString::fromLatin1(name);
    u.isInvited = invited;
    return u;
}

// Friend and title are filled in, so a test that varies the amount, down payment or note is not
// refused for a missing title.
WizardState installment(const char* amount, const char* down = "") {
    WizardState s;
    s.type = DebtType::installment;
    s.friend_ = person(41, "Aram");
    s.amountText = QString::fromLatin1(amount);
    s.downText = QString::fromLatin1(down);
    s.title = QStringLiteral("Fridge");
    return s;
}

}  // namespace

// One state is changed step by step, and each expectation builds on the fields set before it. An
// open debt drops the dates step, a preset friend drops the friend step, and edit mode drops both
// type and friend.
TEST(WizardState, StepsPerMode) {
    using S = WizardStep;
    WizardState s;
    EXPECT_EQ(s.steps(), (QList<S>{S::type, S::friend_, S::amount, S::dates, S::review})) << "no type yet lists dates";
    s.friendPreset = true;
    EXPECT_EQ(s.steps(), (QList<S>{S::type, S::amount, S::dates, S::review}));
    s.type = DebtType::open;
    EXPECT_EQ(s.steps(), (QList<S>{S::type, S::amount, S::review}));
    s.mode = WizardMode::edit;
    EXPECT_EQ(s.steps(), (QList<S>{S::amount, S::review}));
    s.type = DebtType::oneTime;
    EXPECT_EQ(s.steps(), (QList<S>{S::amount, S::dates, S::review}));
    // The current step was never set, and its default is not in the edit list, so the index is -1.
    // That still counts as the first step.
    EXPECT_EQ(s.stepIndex(), -1);
    EXPECT_TRUE(s.isFirstStep());
    s.step = S::dates;
    EXPECT_EQ(s.stepIndex(), 1);
    EXPECT_FALSE(s.isFirstStep());
    s.mode = WizardMode::reschedule;
    // Rescheduling leaves the dates step alone, whatever the other modes would list for this type.
    EXPECT_EQ(s.steps(), QList<S>{S::dates});
}

TEST(WizardState, AmountDownPaymentTitleAndNote) {
    struct Row {
        const char* name;
        std::optional<DebtType> type;
        Currency currency;
        const char* text;
        std::optional<AmountIssue> issue;
    };
    // The limits are inclusive and differ by currency: 10,000,000,000 dinars passes and one more
    // fails, while for dollars a single cent over 10,000,000.00 fails. Blank or unreadable text
    // counts as missing, not as zero.
    const Row rows[] = {
        {"zero", DebtType::installment, Currency::iqd, "0", AmountIssue::zero},
        {"not an amount", DebtType::installment, Currency::iqd, "12a", AmountIssue::missing},
        {"only a space", DebtType::oneTime, Currency::iqd, " ", AmountIssue::missing},
        {"dinar limit passes", DebtType::oneTime, Currency::iqd, "10,000,000,000", std::nullopt},
        {"dinar limit plus one", DebtType::oneTime, Currency::iqd, "10000000001", AmountIssue::tooLarge},
        {"dollar limit passes", DebtType::oneTime, Currency::usd, "10000000.00", std::nullopt},
        {"dollar limit plus a cent", DebtType::oneTime, Currency::usd, "10000000.01", AmountIssue::tooLarge},
        {"trailing point", DebtType::oneTime, Currency::usd, "12.", std::nullopt},
        {"no type is judged as an amount", std::nullopt, Currency::iqd, "", AmountIssue::missing},
        {"open account has no amount", DebtType::open, Currency::iqd, "", std::nullopt},
    };
    for (const Row& r : rows) {
        WizardState s;
        s.type = r.type;
        s.currency = r.currency;
        s.amountText = QString::fromLatin1(r.text);
        EXPECT_EQ(s.amountIssue(), r.issue) << r.name;
    }

    // The down payment must stay below the total: 999 of 1000 is accepted, 1000 is not.
    EXPECT_TRUE(installment("1000", "1000").downInvalid()) << "down payment equal to the total";
    // A blank down payment is valid and means 0, so the whole 1000 is financed.
    EXPECT_FALSE(installment("1000", "  ").downInvalid());
    EXPECT_EQ(installment("1000", "  ").downMinor(), 0);
    EXPECT_EQ(installment("1000", "  ").financed(), 1000);
    EXPECT_FALSE(installment("1000", "999").downInvalid());
    EXPECT_EQ(installment("1000", "250").financed(), 750);
    EXPECT_TRUE(installment("1000", "x").downInvalid());
    // Unreadable text is flagged by downInvalid(), yet financed() still returns a usable number by
    // subtracting nothing.
    EXPECT_EQ(installment("1000", "x").financed(), 1000);

    WizardState s = installment("1000");
    s.title = QString(101, u'a');
    EXPECT_FALSE(s.canContinue(WizardStep::amount, kToday));
    s.title = QStringLiteral("   ");
    EXPECT_FALSE(s.canContinue(WizardStep::amount, kToday));
    s.title = QString(100, u'a');
    // The note's length is measured after trimming, so 1000 letters with outer spaces just fit.
    s.note = QStringLiteral("  ") + QString(1000, u'n') + QStringLiteral("  ");
    EXPECT_TRUE(s.canContinue(WizardStep::amount, kToday));
    // The added letter turns the trailing spaces into inner ones, which trimming no longer
    // removes: 1000 + 2 + 1 = 1003 characters.
    s.note += u'n';
    EXPECT_FALSE(s.canContinue(WizardStep::amount, kToday));
}

TEST(WizardState, ScheduleIssuesAndTheDatesStep) {
    WizardState s = installment("1,200,000", "200,000");
    // The rows must add up to the financed amount: 400000 + 300000 + 300000 = 1200000 - 200000. A
    // first row due today is allowed.
    s.schedule = QList<ScheduleItem>{{kToday, 400000}, {day("2026-03-10"), 300000}, {day("2026-04-10"), 300000}};
    EXPECT_EQ(s.allocated(), 1000000);
    EXPECT_EQ(s.scheduleIssue(kToday), std::nullopt);
    EXPECT_TRUE(s.canContinue(WizardStep::dates, kToday));

    struct Row {
        const char* name;
        std::function<void(WizardState&)> change;
        ScheduleIssue issue;
    };
    // Each row breaks the valid schedule in one way. Dates must rise strictly, and the number in
    // an issue is the zero-based row at fault. The row of 0 also spoils the sum, but the zero is
    // what gets reported. In the last case 2 * (2^63 - 1) + 1000002 equals 2^64 + 1000000, which
    // would wrap to exactly the financed 1000000, so a plain 64-bit sum would accept it.
    const Row rows[] = {
        {"stale", [](WizardState& w) { w.scheduleStale = true; }, ScheduleMissing{}},
        {"no rows", [](WizardState& w) { w.schedule.reset(); }, ScheduleMissing{}},
        {"empty rows", [](WizardState& w) { w.schedule = QList<ScheduleItem>{}; }, ScheduleMissing{}},
        {"first row before today", [](WizardState& w) { (*w.schedule)[0].dueDate = kToday.addDays(-1); },
         ScheduleDateOrder{0}},
        {"second on the first's day", [](WizardState& w) { (*w.schedule)[1].dueDate = kToday; }, ScheduleDateOrder{1}},
        {"a row of 0", [](WizardState& w) { (*w.schedule)[2].amount = 0; }, ScheduleZeroAmount{2}},
        {"one unit short", [](WizardState& w) { (*w.schedule)[2].amount -= 1; }, ScheduleSumMismatch{}},
        {"rows whose sum wraps round to the financed amount",
         [](WizardState& w) {
             (*w.schedule)[0].amount = (*w.schedule)[1].amount = std::numeric_limits<qint64>::max();
             (*w.schedule)[2].amount = 1000002;
         },
         ScheduleSumMismatch{}},
    };
    for (const Row& r : rows) {
        // Working on a copy keeps one row's change from leaking into the next; QList detaches on
        // write, so the shared base stays intact.
        WizardState w = s;
        r.change(w);
        EXPECT_EQ(w.scheduleIssue(kToday), std::optional(r.issue)) << r.name;
        EXPECT_FALSE(w.canContinue(WizardStep::dates, kToday)) << r.name;
    }

    // No amount or title is set here, which shows that the dates step judges only its own fields.
    // An open debt passes it without a due date.
    WizardState once;
    once.type = DebtType::oneTime;
    once.dueDate = kToday.addDays(-1);
    EXPECT_FALSE(once.canContinue(WizardStep::dates, kToday));
    once.dueDate = kToday;
    EXPECT_TRUE(once.canContinue(WizardStep::dates, kToday));
    once.type = DebtType::open;
    once.dueDate.reset();
    EXPECT_TRUE(once.canContinue(WizardStep::dates, kToday));

    WizardState gen = installment("1000");
    EXPECT_FALSE(gen.canGenerate()) << "no first due date";
    gen.firstDueDate = kToday;
    EXPECT_TRUE(gen.canGenerate());
    gen.count = 121;
    EXPECT_FALSE(gen.canGenerate());
    gen.count = 1;
    // A down payment of 1000 on 1000 leaves nothing to split into instalments.
    gen.downText = QStringLiteral("1000");
    EXPECT_FALSE(gen.canGenerate());
}

TEST(WizardState, ReviewAndDirtiness) {
    WizardState s;
    s.friendPreset = true;
    s.friend_ = person(41, "Aram");
    EXPECT_FALSE(s.isDirty()) << "a preset friend is no input";
    // Dirtiness looks at the raw text, so even a single space counts as input, although
    // amountIssue() treats it as missing.
    s.amountText = QStringLiteral(" ");
    EXPECT_TRUE(s.isDirty());
    s.amountText.clear();
    s.note = QStringLiteral(" x ");
    EXPECT_TRUE(s.isDirty());

    // In edit mode filled fields are the starting point, so the touched flag decides, not the
    // presence of a title.
    WizardState edit;
    edit.mode = WizardMode::edit;
    edit.type = DebtType::open;
    edit.title = QStringLiteral("Groceries");
    EXPECT_FALSE(edit.isDirty());
    edit.touched = true;
    EXPECT_TRUE(edit.isDirty());
    EXPECT_TRUE(edit.canContinue(WizardStep::review, kToday));
    edit.title.clear();
    // The review step checks the earlier fields again, so a title cleared later still blocks it.
    EXPECT_FALSE(edit.canContinue(WizardStep::review, kToday));
}

TEST(WizardState, NewDebtBodies) {
    WizardState inst = installment("1,200,000");
    inst.note = QStringLiteral("  ");
    inst.schedule =
        QList<ScheduleItem>{{day("2026-03-01"), 400000}, {day("2026-04-01"), 400000}, {day("2026-05-01"), 400000}};
    // The blank note is left out of the body, while the empty down payment is sent as "0". Called
    // without an argument, toRequest() yields no attachment_ids key.
    EXPECT_EQ(inst.toRequest().toJson(),
              json::parse(R"({"type": "installment", "counterparty_id": 41, "currency": "IQD",
        "title": "Fridge", "total": "1200000", "down_payment": "0", "schedule": [
        {"due_date": "2026-03-01", "amount": "400000"}, {"due_date": "2026-04-01", "amount": "400000"},
        {"due_date": "2026-05-01", "amount": "400000"}]})"));

    WizardState once;
    once.type = DebtType::oneTime;
    once.friend_ = person(0, "  Hawre ", true);
    once.currency = Currency::usd;
    once.amountText = QStringLiteral("25.5");
    once.title = QStringLiteral(" Lunch ");
    once.note = QStringLiteral(" split ");
    once.dueDate = day("2026-02-20");
    // An empty list differs from no list: it is sent as an empty attachment_ids array.
    const NewDebt request = once.toRequest(QStringList{});
    // For an invited person the request carries the name instead of an id. It keeps the spaces as
    // typed, and toJson() trims them.
    EXPECT_EQ(request.inviteeLabel, QStringLiteral("  Hawre "));
    EXPECT_FALSE(request.counterpartyId);
    EXPECT_EQ(request.toJson(), json::parse(R"({"type": "one_time", "invitee_label": "Hawre", "currency": "USD",
        "title": "Lunch", "note": "split", "amount": "25.50", "due_date": "2026-02-20", "attachment_ids": []})"));

    WizardState open;
    open.type = DebtType::open;
    open.friend_ = person(9, "Dilan");
    // The amount is filled on purpose: toRequest() must drop it for an open debt, along with every
    // other amount and date field.
    open.amountText = QStringLiteral("500");
    open.title = QStringLiteral("Shop tab");
    const NewDebt o = open.toRequest();
    EXPECT_FALSE(o.amount || o.total || o.downPayment || o.schedule || o.dueDate);
    EXPECT_EQ(o.toJson(),
              json::parse(R"({"type": "open", "counterparty_id": 9, "currency": "IQD", "title": "Shop tab"})"));

    EXPECT_THROW(WizardState{}.toRequest(), std::logic_error);
    // A request can be altered after it was built, so toJson() checks again that a one-time debt
    // has its due date.
    NewDebt broken = request;
    broken.dueDate.reset();
    EXPECT_THROW(broken.toJson(), std::logic_error);
}

// Equality, hash and ordering must agree, or equal keys would end up as separate entries. Only the
// mode and the two ids count, so a changed title or name still gives the same key.
TEST(WizardState, ArgsCompareByModeFriendIdAndDebtId) {
    const Debt debt = decode<Debt>(fixture("debt_minimal"));
    Debt renamed = debt;
    renamed.title = QStringLiteral("Other title");
    const WizardArgs a{WizardMode::edit, std::nullopt, debt};
    const WizardArgs b{WizardMode::edit, std::nullopt, renamed};
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a, 1), qHash(b, 1));
    EXPECT_EQ(a <=> b, std::strong_ordering::equal);

    PublicUser aram = person(41, "Aram"), aramRenamed = person(41, "Aram K."), dilan = person(9, "Dilan");
    const WizardArgs c{WizardMode::create, aram, std::nullopt};
    EXPECT_EQ(c, (WizardArgs{WizardMode::create, aramRenamed, std::nullopt}));
    EXPECT_NE(c, (WizardArgs{WizardMode::create, dilan, std::nullopt}));
    EXPECT_NE(c, (WizardArgs{WizardMode::create, std::nullopt, std::nullopt}));
    EXPECT_NE(a, (WizardArgs{WizardMode::reschedule, std::nullopt, debt}));

    std::map<WizardArgs, int> family;
    family[a] = 1;
    family[b] = 2;
    family[c] = 3;
    family[WizardArgs{WizardMode::create, dilan, std::nullopt}] = 4;
    // Four writes leave three entries, because b finds a's entry and replaces its 1 with 2.
    EXPECT_EQ(family.size(), 3u);
    EXPECT_EQ(family.at(a), 2);
}
