// The rules of the debt's tabs and money sheets: entry sentences, pills, amounts and month headings; the card's
// answer row and menu; amount validation and the hints under an amount; the preview lines; the entry sheet's
// derived values and bodies; the schedule's lines; the history's days and times; the promise card.
#include "app/core/debts/domain/entry_preview.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/generated/app_localizations_base.h"
#include "app/core/money/amount_words.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/amount_field.h"
#include "app/core/widgets/date_field.h"
#include "app/features/debt_detail/presentation/record_entry_sheet.h"
#include "app/features/debt_detail/presentation/widgets/entries_timeline.h"
#include "app/features/debt_detail/presentation/widgets/entry_widgets.h"
#include "app/features/debt_detail/presentation/widgets/history_view.h"
#include "app/features/debt_detail/presentation/widgets/promise_card.h"
#include "app/features/debt_detail/presentation/widgets/schedule_view.h"
#include "framework/platform/app_clock.h"
#include "tests/app/features/debts/fake_debt_repositories.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace debts_test;

namespace {

// Looked up once and then reused. Many expectations below are literal English sentences, so a
// change of wording in the catalogue shows up here.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}
// The same theme object goes into the code under test and into the expected tones, so colours are
// compared without being spelled out.
const ThemeData& theme() { return ThemeController::instance().current(); }
const QString kName = QStringLiteral("Aram");

Money iqd(qint64 v) { return Money(v, Currency::iqd); }
// Builds the expected amount text with the app's own function, so the preview and promise tests
// check where an amount stands and how much it is, not how it is worded.
QString spoken(qint64 v) { return spokenMoney(en(), iqd(v), AppLanguage::en); }

// Overwrites the demo entry's fields that affect sentences, pills and menus, so a test sees just
// what it sets itself. No permissions are granted, and paidAmount is left empty unless a test
// fills it.
Entry entryOf(EntryKind kind, MoneyFlow flow, EntryStatus status, qint64 amount, std::optional<qint64> discount = {}) {
    Entry e = demoEntry("e1");
    e.kind = kind;
    e.direction = flow;
    e.status = status;
    e.isPrincipal = e.isDownPayment = false;
    e.amount = iqd(amount);
    e.paidAmount.reset();
    // Tests whether a discount was passed, not whether it is above zero, so a discount of 0 stays
    // present and differs from none.
    e.discountAmount = discount ? std::optional(iqd(*discount)) : std::nullopt;
    e.permissions = EntryPermissions();
    e.amendedAt.reset();
    e.createdByMe = true;
    e.source = EntrySource::app;
    e.autoAccepted = e.recordedAfterDeletion = false;
    return e;
}

// Builds a debt whose figures agree: all of the remaining amount was lent and nothing repaid. Both
// maximums equal the remaining amount, so a test that must tell them apart changes one afterwards.
Debt debtOf(DebtType type, DebtRole role, qint64 remaining, BalanceDirection direction = BalanceDirection::theyOweMe) {
    Debt d = demoDebt("d1");
    d.type = type;
    d.currency = Currency::iqd;
    d.myRole = role;
    d.otherParty.name = kName;
    d.balance.remaining = iqd(remaining);
    d.balance.totalLent = iqd(remaining);
    d.balance.totalRepaid = iqd(0);
    // A zero balance forces settledUp whatever direction was passed, so no debt built here owes
    // nothing and still points one way.
    d.balance.direction = remaining == 0 ? BalanceDirection::settledUp : direction;
    DebtPermissions p;
    p.maxPayment = iqd(remaining);
    p.maxForgive = iqd(remaining);
    p.canForgive = true;
    d.permissions = p;
    return d;
}

}  // namespace

TEST(EntryRules, TheSentenceFollowsTheDecisionOrder) {
    const auto F = EntryKind::payment;
    const auto C = EntryKind::charge;
    const auto in = MoneyFlow::incoming;
    const auto out = MoneyFlow::outgoing;
    // The first four rows have amount 0 with a discount and get discount sentences: confirmed and
    // deleted ones say it was given, withdrawn and pending ones that it was asked for. The other
    // rows carry money, and there kind and direction alone pick the wording, so a rejected payment
    // still reads "You paid Aram".
    struct Case {
        EntryKind kind;
        MoneyFlow flow;
        EntryStatus status;
        qint64 amount;
        std::optional<qint64> discount;
        QString want;
    } cases[] = {
        {F, out, EntryStatus::confirmed, 0, 500, "Aram gave you a discount"},
        {F, in, EntryStatus::deleted, 0, 500, "You gave Aram a discount"},
        {F, out, EntryStatus::withdrawn, 0, 500, "You asked Aram for a discount"},
        {F, in, EntryStatus::pending, 0, 500, "Aram asks for a discount"},
        {F, in, EntryStatus::confirmed, 1000, 500, "Aram paid you"},  // money and a discount: a payment
        {F, out, EntryStatus::rejected, 1000, {}, "You paid Aram"},
        {C, in, EntryStatus::confirmed, 1000, {}, "Aram gave you"},
        {C, out, EntryStatus::pending, 1000, {}, "You gave Aram"},
    };
    // The wanted sentence is also the failure message, which shows which row of the table broke.
    for (const Case& c : cases) {
        const Entry e = entryOf(c.kind, c.flow, c.status, c.amount, c.discount);
        EXPECT_EQ(entrySentence(en(), e, kName), c.want) << c.want.toStdString();
    }
    Entry principal = entryOf(C, out, EntryStatus::confirmed, 1000);
    principal.isPrincipal = true;
    // Both flags are set on purpose: the principal wording must win, and clearing that flag below
    // lets the down payment wording through.
    principal.isDownPayment = true;
    EXPECT_EQ(entrySentence(en(), principal, kName), "Loan amount");
    // section with start 1 drops the part before the first separator, so the check covers just the
    // notes after it.
    EXPECT_EQ(entryMetaLine(en(), principal, kName).section(" · ", 1), "When it was accepted");
    principal.isPrincipal = false;
    EXPECT_EQ(entrySentence(en(), principal, kName), "Down payment");
}

TEST(EntryRules, AmountPartsPillsAndMetaLine) {
    Entry paid = entryOf(EntryKind::payment, MoneyFlow::incoming, EntryStatus::confirmed, 20000, 5000);
    // 15,000 paid + 5,000 discount = the entry's 20,000. The main figure must be the paid part,
    // with the discount on its own line.
    paid.paidAmount = iqd(15000);
    const EntryAmountParts parts = entryAmountParts(en(), AppLanguage::en, paid);
    EXPECT_EQ(parts.main, iqd(15000));
    // An empty optional must stop the test here, because the next line dereferences it.
    ASSERT_TRUE(parts.discountLine);
    EXPECT_EQ(*parts.discountLine, "Discount: " + iqd(5000).display(AppLanguage::en, true));
    // A discount that is present but zero is treated like none, so no "Discount: 0" line appears.
    paid.discountAmount = iqd(0);
    EXPECT_FALSE(entryAmountParts(en(), AppLanguage::en, paid).discountLine);
    // With amount 0 the 700 discount becomes the main figure, and the extra line is left out so
    // the same number is not shown twice.
    const Entry forgive = entryOf(EntryKind::payment, MoneyFlow::incoming, EntryStatus::confirmed, 0, 700);
    EXPECT_EQ(entryAmountParts(en(), AppLanguage::en, forgive).main, iqd(700));
    EXPECT_FALSE(entryAmountParts(en(), AppLanguage::en, forgive).discountLine);

    EXPECT_EQ(entryStatusInfo(en(), theme(), EntryStatus::confirmed).label, "Accepted");
    EXPECT_EQ(entryStatusInfo(en(), theme(), EntryStatus::deleted).label, "Deleted");
    // The last argument overrides the direction: even incoming money gets the neutral tone.
    EXPECT_EQ(flowTone(theme(), MoneyFlow::incoming, true), neutralTone(theme()));

    Entry e = entryOf(EntryKind::payment, MoneyFlow::incoming, EntryStatus::confirmed, 100);
    e.occurredAt = QDate(2024, 1, 31);
    // Switches on three independent notes at once, which checks their order as well as their
    // texts.
    e.createdByMe = false;
    e.autoAccepted = true;
    e.recordedAfterDeletion = true;
    EXPECT_EQ(entryMetaLine(en(), e, kName).section(" · ", 1),
              "Recorded by Aram · Auto-accepted · Recorded after account deletion");
    // The QR source takes the place of "Recorded by Aram" as the first note. section with 1 and 1
    // picks out just that part, leaving the later notes unchecked.
    e.source = EntrySource::paymentQr;
    EXPECT_EQ(entryMetaLine(en(), e, kName).section(" · ", 1, 1), "Paid via QR");
}

TEST(EntryRules, MonthHeadingsCompareWithTheRowBefore) {
    // The headings depend on the date alone, so all else in these entries stays the same.
    const auto on = [](int y, int m, int d) {
        Entry e = entryOf(EntryKind::charge, MoneyFlow::outgoing, EntryStatus::confirmed, 1);
        e.occurredAt = QDate(y, m, d);
        return e;
    };
    // The dates are deliberately not in one falling order: march3 follows feb, as can happen when
    // the list is not sorted by this date.
    const Entry march1 = on(2024, 3, 20), march2 = on(2024, 3, 2), feb = on(2024, 2, 29), march3 = on(2024, 3, 1);
    // A null previous row means the first one in the list, which gets a heading in any case.
    EXPECT_EQ(entryMonthHeading(en(), march1, nullptr), "March 2024");
    // Both rows lie in March 2024, so the second gets an empty optional rather than a repeated
    // heading.
    EXPECT_FALSE(entryMonthHeading(en(), march2, &march1));
    EXPECT_EQ(entryMonthHeading(en(), feb, &march2), "February 2024");
    EXPECT_EQ(entryMonthHeading(en(), march3, &feb), "March 2024");  // interleaved months head again
    // The year counts too: March 2023 after March 2024 starts a new heading although the month
    // number is equal.
    EXPECT_EQ(entryMonthHeading(en(), on(2023, 3, 5), &march1), "March 2023");
}

// Varies one property at a time on entries that start without permissions, so each button, pill or
// menu row can be traced to the flag that caused it.
TEST(EntryRules, TheCardAnswersByPermissionsAndOffersItsMenu) {
    const Debt debt = debtOf(DebtType::oneTime, DebtRole::lender, 50000);
    Entry pending = entryOf(EntryKind::payment, MoneyFlow::incoming, EntryStatus::pending, 1000);
    pending.permissions.canWithdraw = true;
    EntryCardView v = entryCardView(en(), theme(), debt, pending, nullptr, false);
    EXPECT_EQ(v.waitingText, "Waiting for Aram to accept");
    EXPECT_TRUE(v.canWithdraw);
    EXPECT_FALSE(v.canConfirm);
    EXPECT_EQ(v.pillLabel, "Pending");
    EXPECT_EQ(v.borderWidth, 1);
    // The last argument is all that changes: the border takes the primary colour and grows from 1
    // to 2.
    v = entryCardView(en(), theme(), debt, pending, nullptr, true);
    EXPECT_EQ(v.border, theme().scheme.primary);
    EXPECT_EQ(v.borderWidth, 2);

    Entry confirmed = entryOf(EntryKind::payment, MoneyFlow::incoming, EntryStatus::confirmed, 1000);
    v = entryCardView(en(), theme(), debt, confirmed, nullptr, false);
    // A plain confirmed entry has no pill. Setting amendedAt further down is enough to bring one
    // up.
    EXPECT_TRUE(v.pillLabel.isEmpty());
    EXPECT_TRUE(v.hasMenu) << "a confirmed payment offers its receipt";
    // The size is asserted first because the next line reads row 0.
    ASSERT_EQ(entryMenuRows(en(), confirmed).size(), 1);
    EXPECT_EQ(entryMenuRows(en(), confirmed)[0].item, EntryMenuItem::receipt);
    confirmed.amendedAt = AppClock::now();
    EXPECT_EQ(entryCardView(en(), theme(), debt, confirmed, nullptr, false).pillLabel, "Amended");

    // A confirmed charge without permissions has no menu row, not even a receipt, so the menu
    // button must be hidden as well.
    const Entry charge = entryOf(EntryKind::charge, MoneyFlow::outgoing, EntryStatus::confirmed, 1000);
    EXPECT_FALSE(entryCardView(en(), theme(), debt, charge, nullptr, false).hasMenu);
    Entry asking = charge;
    asking.permissions.canRequestDelete = true;
    EXPECT_TRUE(entryCardView(en(), theme(), debt, asking, nullptr, false).hasMenu);
    ASSERT_EQ(entryMenuRows(en(), asking).size(), 1);
    EXPECT_EQ(entryMenuRows(en(), asking)[0].label, "Ask to delete this");
    EXPECT_TRUE(entryMenuRows(en(), asking)[0].destructive);
    // With both permissions the edit row comes before the delete row, so index 0 now holds the
    // edit.
    asking.permissions.canRequestEdit = true;
    EXPECT_EQ(entryMenuRows(en(), asking)[0].label, "Ask to change this");

    Entry rejected = entryOf(EntryKind::charge, MoneyFlow::outgoing, EntryStatus::rejected, 1000);
    rejected.rejectReason = QStringLiteral("Wrong day");
    v = entryCardView(en(), theme(), debt, rejected, nullptr, false);
    EXPECT_EQ(v.rejectLine, "Reason: Wrong day");
    // Although the money was outgoing, a rejected entry uses the neutral background.
    EXPECT_EQ(v.flowBackground, neutralTone(theme()).background);
}

TEST(AmountRules, ValidationRunsItsChecksInOrder) {
    // The rows follow the order of the checks: blank text first, which matters only when required,
    // then the format, then above zero, then the limits. Maximums are in the currency's smallest
    // unit, so "12." in dollars is 1200 and just meets a maximum of 1200. Limits are inclusive:
    // 50,000 passes against 50,000 and 50,001 does not.
    struct Case {
        QString text;
        Currency currency;
        // Empty means no maximum from the debt. The currency's own ceiling still applies, as the
        // rows with ten billion dinars and ten million dollars show.
        std::optional<qint64> max;
        bool required;
        // An empty optional means the text is accepted.
        std::optional<QString> want;
    } cases[] = {
        {"  ", Currency::iqd, {}, true, "This field is required."},
        {"", Currency::iqd, {}, false, std::nullopt},
        {"0", Currency::iqd, {}, true, "The amount must be more than 0"},
        {"1,250", Currency::iqd, {}, true, std::nullopt},
        {QString::fromUtf8("١,٢٥٠"), Currency::iqd, 1250, true, std::nullopt},
        {"12.", Currency::usd, 1200, true, std::nullopt},
        {"12.345", Currency::usd, {}, true, "Enter a valid amount"},
        {"12.5", Currency::iqd, {}, true, "Enter a valid amount"},
        {"50,000", Currency::iqd, 50000, true, std::nullopt},
        {"50,001", Currency::iqd, 50000, true, "The most allowed is 50,000 IQD"},
        {"10,000,000,000", Currency::iqd, {}, true, std::nullopt},
        {"10,000,000,001", Currency::iqd, {}, true, "The most allowed is 10,000,000,000 IQD"},
        {"10,000,000.00", Currency::usd, {}, true, std::nullopt},
        {"10,000,000.01", Currency::usd, {}, true, "The most allowed is $10,000,000.00"},
    };
    for (const Case& c : cases) {
        const auto got = amountValidationMessage(en(), c.text, c.currency, c.max, c.required);
        EXPECT_EQ(got, c.want) << c.text.toStdString();
    }
    EXPECT_EQ(currencyTag(AppLanguage::en, Currency::iqd), "IQD");
    // The dinar tag changes with the language, while the dollar sign below stays the same in
    // Arabic.
    EXPECT_EQ(currencyTag(AppLanguage::ckb, Currency::iqd), QString::fromUtf8("د.ع"));
    EXPECT_EQ(currencyTag(AppLanguage::ar, Currency::usd), "$");
    // The hints are bit flags, so the test masks out the one it needs and allows others beside it.
    EXPECT_TRUE(amountKeyboard(Currency::usd) & Qt::ImhFormattedNumbersOnly);
    EXPECT_TRUE(amountKeyboard(Currency::iqd) & Qt::ImhDigitsOnly);
}

TEST(AmountRules, TheAssistFollowsTheTextAndSetsWithoutAUserEdit) {
    AmountFieldModel field(Currency::iqd);
    // The assist belongs to the field, so this pointer is good only as long as the field lives.
    AmountAssistModel* assist = field.assist();
    assist->setQuickChips(true);
    EXPECT_EQ(assist->chips().size(), 6);
    // Chips above the maximum disappear: of the six dinar chips, the ones up to 30,000 remain.
    assist->setMaximum(30000);
    EXPECT_EQ(assist->chipAmounts(), (QList<qint64>{5000, 10000, 25000}));
    QStringList told;
    assist->onSet = [&](const QString& t) { told.append(t); };
    // The two counters tell a user's edit from a write by the assist: the first must not move when
    // the assist sets the text, the second must.
    int edits = 0, carets = 0;
    QObject::connect(field.field(), &FieldState::edited, [&] { ++edits; });
    QObject::connect(assist, &AmountAssistModel::caretToEnd, [&] { ++carets; });

    // The suggestion is the nearest multiple of 250: 25,100 / 250 = 100.4, which rounds to 100 and
    // gives 25,000.
    field.field()->edit("25,100");
    EXPECT_EQ(assist->suggested(), 25000);
    EXPECT_FALSE(assist->words().isEmpty());
    assist->chooseSuggestion();
    EXPECT_EQ(field.field()->text(), "25,000");
    // onSet receives the formatted text, with its thousands separator.
    EXPECT_EQ(told, QStringList{"25,000"});
    EXPECT_EQ(carets, 1);
    EXPECT_EQ(edits, 1) << "the assist's write is no user edit";
    // 25,000 is already a multiple of 250, so there is nothing left to suggest.
    EXPECT_FALSE(assist->suggested());
    // The index counts the chips that are left under the maximum, so 0 is 5,000.
    assist->chooseChip(0);
    EXPECT_EQ(field.field()->text(), "5,000");
    field.field()->edit("abc");
    EXPECT_TRUE(assist->words().isEmpty());
    // 25,125 lies halfway between two multiples of 250 and rounds up to 25,250. 100 would round to
    // 0 but gives 250, the smallest step. For 250,000,000 the suggestion is a thousandth of the
    // typed amount, and it is offered even though it is above the 30,000 maximum set earlier.
    for (const auto& [typed, want] : std::vector<std::pair<QString, std::optional<qint64>>>{
             {"25,125", 25250}, {"100", 250}, {"250,000,000", 250000}}) {
        field.field()->edit(typed);
        EXPECT_EQ(assist->suggested(), want) << typed.toStdString();
    }
    AmountFieldModel dollars(Currency::usd);
    dollars.assist()->setQuickChips(true);
    EXPECT_EQ(dollars.assist()->chips(), (QStringList{"$10", "$20", "$50", "$100"}));
    // Dollar amounts get no rounding suggestion, even when they are uneven.
    dollars.field()->edit("12.34");
    EXPECT_FALSE(dollars.assist()->suggested());
    const AmountFormatResult formatted = field.format("12345", 5);
    EXPECT_EQ(formatted.text, "12,345");
    // The caret stood at the end, after five characters. One separator was inserted before it, so
    // it moves to 6 and stays at the end.
    EXPECT_EQ(formatted.cursor, 6);
    // A date before the allowed range is moved to its first day, and a missing date gives the
    // first day here too.
    EXPECT_EQ(dateFieldInitial(QDate(2020, 1, 1), QDate(2024, 1, 1), QDate(2024, 2, 1)), QDate(2024, 1, 1));
    EXPECT_EQ(dateFieldInitial(std::nullopt, QDate(2024, 1, 1), QDate(2024, 2, 1)), QDate(2024, 1, 1));
}

TEST(PreviewRules, NowAndAfterLines) {
    const QString aram = isolate(kName);
    Debt loan = debtOf(DebtType::oneTime, DebtRole::lender, 50000);
    // Amount 0 stands for nothing typed yet: the current balance is shown, but there is no line
    // about afterwards.
    auto lines = entryPreviewLines(en(), AppLanguage::en, loan, EntryKind::payment, true, 0);
    EXPECT_EQ(lines.now, "Left now: " + spoken(50'000));
    EXPECT_FALSE(lines.after);
    // 50,000 - 20,000 leaves 30,000, still owed by the other party.
    lines = entryPreviewLines(en(), AppLanguage::en, loan, EntryKind::payment, true, 20000);
    EXPECT_EQ(lines.after, "After this payment: " + aram + " will owe you " + spoken(30'000));
    // The role is all that changes and the balance direction stays as it was, so on a one-time
    // debt the sentence must follow the role.
    loan.myRole = DebtRole::borrower;
    lines = entryPreviewLines(en(), AppLanguage::en, loan, EntryKind::payment, true, 20000);
    EXPECT_EQ(lines.after, "After this payment: you will owe " + aram + " " + spoken(30'000));
    // Paying 60,000 against 50,000 reads as paid off rather than as a balance of -10,000. The
    // preview does not refuse the amount; that is left to validation.
    lines = entryPreviewLines(en(), AppLanguage::en, loan, EntryKind::payment, true, 60000);
    EXPECT_EQ(lines.after, "After this payment: the debt is paid off");

    // On an open account the flag before the amount decides the sign. Given: 10,000 + 5,000 =
    // 15,000. Received: 10,000 - 15,000 = -5,000, so the sentence turns round and the user owes
    // 5,000. Receiving exactly 10,000 makes the account even.
    const Debt open = debtOf(DebtType::open, DebtRole::lender, 10000);
    EXPECT_EQ(entryPreviewLines(en(), AppLanguage::en, open, EntryKind::charge, false, 5000).after,
              "After this: " + aram + " will owe you " + spoken(15'000));
    EXPECT_EQ(entryPreviewLines(en(), AppLanguage::en, open, EntryKind::charge, true, 15000).after,
              "After this: you will owe " + aram + " " + spoken(5'000));
    EXPECT_EQ(entryPreviewLines(en(), AppLanguage::en, open, EntryKind::charge, true, 10000).after,
              "After this: the account is even");
    Debt even = debtOf(DebtType::open, DebtRole::lender, 0);
    even.balance.totalLent = iqd(0);
    EXPECT_EQ(entryPreviewLines(en(), AppLanguage::en, even, EntryKind::charge, true, 0).now, "Nothing recorded yet");
    // The remaining amount is 0 in both cases. It is the totals that separate an account with
    // nothing recorded from one that has come out even.
    even.balance.totalRepaid = iqd(5);
    EXPECT_EQ(entryPreviewLines(en(), AppLanguage::en, even, EntryKind::charge, true, 0).now, "The account is even");
}

TEST(EntrySheetRules, DerivedValuesOverModesKindsAndDirections) {
    // A payment on a one-time debt: capped by max_payment, chips, "Up to".
    RecordEntrySheetModel pay(debtOf(DebtType::oneTime, DebtRole::lender, 50000), EntryKind::payment, {});
    EXPECT_EQ(pay.title(), "Record a payment");
    EXPECT_EQ(pay.subtitle(), isolate(kName) + " pays you.");
    // The maximum comes from the permissions, which debtOf sets to the remaining 50,000.
    EXPECT_EQ(pay.effectiveMax(), 50000);
    EXPECT_EQ(pay.amount()->helpText(), "Up to 50,000 IQD");
    EXPECT_TRUE(pay.showFullChip());
    EXPECT_FALSE(pay.countsAtOnce()) << "needs_approval's payment flag defaults to true";
    EXPECT_EQ(pay.infoText(), isolate(kName) + " must accept this before it counts.");
    pay.amount()->field()->edit("60,000");
    EXPECT_EQ(pay.amount()->field()->validate(), false);
    EXPECT_EQ(pay.amount()->field()->errorText(), "The most allowed is 50,000 IQD");
    // Leaves a discount in place first, to show that paying in full clears it. With the amount at
    // the whole 50,000, another 1,000 would go over the shared cap.
    pay.discount()->field()->setText("1,000");
    pay.payFullRemaining();
    EXPECT_EQ(pay.amount()->field()->text(), "50,000");
    EXPECT_TRUE(pay.discount()->field()->text().isEmpty());

    // The discount open: payment 30,000 + discount 25,000 against 50,000; "Close with discount".
    pay.openDiscount();
    // 30,000 leaves 20,000 of the debt open, which is what makes the close chip appear.
    pay.amount()->field()->edit("30,000");
    EXPECT_TRUE(pay.showCloseChip());
    EXPECT_EQ(pay.discount()->helpText(), "Payment and discount together up to 50,000 IQD");
    // Once the discount is open the cap covers both fields, so the hint moves below the discount
    // and the amount's own hint goes.
    EXPECT_TRUE(pay.amount()->helpText().isEmpty());
    // 30,000 + 25,000 = 55,000 is over the shared cap of 50,000. The error shows at the discount.
    pay.discount()->field()->edit("25,000");
    EXPECT_FALSE(pay.discount()->field()->validate());
    EXPECT_EQ(pay.discount()->field()->errorText(), "Payment and discount together can be at most 50,000 IQD");
    // Fills in exactly what the payment leaves: 50,000 - 30,000 = 20,000.
    pay.closeWithDiscount();
    EXPECT_EQ(pay.discount()->field()->text(), "20,000");
    // The payment now covers the whole debt, so there is no rest for a discount to close.
    pay.amount()->field()->edit("50,000");
    EXPECT_FALSE(pay.showCloseChip());
    // Only a discount: amount 0, discount 5,000; both empty: two messages.
    pay.amount()->field()->edit("");
    pay.discount()->field()->edit("5,000");
    // A blank amount is valid as long as a discount is given, so the two fields have to be
    // validated with each other in view.
    EXPECT_TRUE(pay.amount()->field()->validate());
    const NewEntry body = pay.newEntry();
    EXPECT_EQ(body.amount, iqd(0));
    EXPECT_EQ(body.discount, iqd(5000));
    // A payment on a one-time debt sends no direction. The open account further down does send
    // one.
    EXPECT_FALSE(body.direction);
    pay.discount()->field()->edit("");
    EXPECT_FALSE(pay.amount()->field()->validate());
    EXPECT_EQ(pay.amount()->field()->errorText(), "This field is required.");
    EXPECT_FALSE(pay.discount()->field()->validate());
    EXPECT_EQ(pay.discount()->field()->errorText(), "The amount must be more than 0");

    // An open account's charge received with a discount is a payment that counts at once, capped by max_forgive.
    Debt open = debtOf(DebtType::open, DebtRole::lender, 40000);
    // Set below the 40,000 balance so that the effective maximum of 30,000 shows which of the two
    // limits was used.
    open.permissions->maxForgive = iqd(30000);
    EntrySheetOptions received;
    received.direction = ChargeDirection::iReceived;
    RecordEntrySheetModel charge(open, EntryKind::charge, received);
    EXPECT_TRUE(charge.discountOffered());
    // An open discount is not enough to judge by: a received charge has no cap until the discount
    // turns it into a payment.
    EXPECT_FALSE(charge.capped());
    charge.openDiscount();
    // Typing a discount changes the entry's kind from charge to payment, and with it the cap, the
    // info text and whether it counts at once.
    charge.discount()->field()->edit("2,000");
    EXPECT_TRUE(charge.receivedPayment());
    EXPECT_TRUE(charge.countsAtOnce());
    EXPECT_EQ(charge.effectiveMax(), 30000);
    EXPECT_FALSE(charge.showFullChip());
    EXPECT_EQ(charge.newEntry().kind, EntryKind::payment);
    EXPECT_EQ(charge.newEntry().direction, ChargeDirection::iReceived);
    EXPECT_EQ(charge.infoText(), "The discount comes off what " + isolate(kName) + " owes right away.");
    // false means that the user gave the money. That takes the offer of a discount away and brings
    // back the rules of a charge.
    charge.chooseDirection(false);
    EXPECT_FALSE(charge.discountOffered()) << "a charge the user gave never offers a discount";
    EXPECT_EQ(charge.toggleHint(), isolate(kName) + " will owe you more.");
    EXPECT_EQ(charge.title(), "More debt");
    EXPECT_FALSE(charge.countsAtOnce()) << "an absent charge flag needs acceptance";

    // Editing a waiting payment gives its own amount back to the maximum; a request never waits for photos.
    Debt loan = debtOf(DebtType::oneTime, DebtRole::lender, 30000);
    EntrySheetOptions edit;
    edit.entry = entryOf(EntryKind::payment, MoneyFlow::incoming, EntryStatus::pending, 20000, 1000);
    edit.mode = EntrySheetMode::editPending;
    RecordEntrySheetModel editing(loan, EntryKind::payment, edit);
    // 30,000 still open + the entry's own 20,000 = 50,000. The entry's 1,000 discount is not added
    // on top.
    EXPECT_EQ(editing.effectiveMax(), 50000);
    EXPECT_EQ(editing.amount()->field()->text(), "20,000");
    EXPECT_TRUE(editing.discountOpen());
    EXPECT_EQ(editing.buttonLabel(), "Save changes");
    EXPECT_FALSE(editing.showPreview());
    editing.removeDiscount();
    EXPECT_EQ(editing.newEntry().discount, iqd(0)) << "removing the discount asks for 0";
    // The key uses the entry's id when editing and the debt's id for a new entry, which keeps the
    // photos of the two apart.
    EXPECT_EQ(editing.photoKey(), "entry-edit:e1");

    // Copies the edit options with their entry, so the mode is the single difference from the
    // sheet above.
    EntrySheetOptions request = edit;
    request.mode = EntrySheetMode::request;
    RecordEntrySheetModel asking(loan, EntryKind::payment, request);
    EXPECT_FALSE(asking.withPhotos());
    EXPECT_TRUE(asking.buttonEnabled());
    EXPECT_EQ(asking.infoText(), isolate(kName) + " must agree before anything changes.");

    EntrySheetOptions forgive;
    // A forgiven amount is entered as a discount, so the discount is open from the start and
    // cannot be removed; without it the sheet would have nothing to enter.
    forgive.forgive = true;
    RecordEntrySheetModel forgiving(loan, EntryKind::payment, forgive);
    EXPECT_EQ(forgiving.title(), "Forgive an amount");
    EXPECT_TRUE(forgiving.discountOpen());
    EXPECT_FALSE(forgiving.discountRemovable());
    EXPECT_EQ(forgiving.discount()->helpText(), "Up to 30,000 IQD");
    EXPECT_TRUE(forgiving.countsAtOnce());
    EXPECT_FALSE(forgiving.showFullChip());
    EXPECT_EQ(forgiving.photoKey(), "entry-new:d1");
}

TEST(ScheduleRules, LinesForCarriedMissedAndPaidInstallments) {
    // The trailing underscore is needed because short is a C++ keyword.
    Installment short_;
    short_.status = InstallmentStatus::shortCarried;
    short_.amountDue = iqd(100000);
    short_.paidToward = iqd(40000);
    short_.carriedIn = iqd(0);
    // 100,000 due - 40,000 paid = 60,000 moved on. Nothing was carried in, so the line about
    // carried amounts is left out. The empty last argument means that no payments are known.
    EXPECT_EQ(installmentLines(en(), AppLanguage::en, short_, {}),
              (QStringList{"40,000 IQD of 100,000 IQD paid", "60,000 IQD moved to the next installment"}));
    Installment missed = short_;
    // Copied from the short installment, then nothing paid and 60,000 carried in. The carried
    // amount is part of the 100,000 due, so 100,000 moves on, not 160,000, and the "paid" line
    // drops out.
    missed.status = InstallmentStatus::missedCarried;
    missed.paidToward = iqd(0);
    missed.carriedIn = iqd(60000);
    EXPECT_EQ(installmentLines(en(), AppLanguage::en, missed, {}),
              (QStringList{"Includes 60,000 IQD carried over", "100,000 IQD moved to the next installment"}));
    Installment paid = short_;
    paid.status = InstallmentStatus::paid;
    paid.paidToward = iqd(100000);
    // Two payments cover the installment, 70,000 + 30,000 = 100,000, but just p1 is passed in
    // below. p2 is therefore listed by its amount without a date.
    paid.coveredBy = {{"p1", iqd(70000)}, {"p2", iqd(30000)}};
    Entry p1 = entryOf(EntryKind::payment, MoneyFlow::incoming, EntryStatus::confirmed, 70000);
    p1.occurredAt = QDate(2026, 3, 2);
    EXPECT_EQ(installmentLines(en(), AppLanguage::en, paid, {{"p1", p1}}),
              QStringList{"Paid by: 70,000 IQD on " + isolateLtr("2026-03-02") + ", 30,000 IQD"});
    EXPECT_EQ(installmentStatusLabel(en(), InstallmentStatus::current), "Next due");
    // The same sum as in the first lines: 100,000 - 40,000 = 60,000.
    EXPECT_EQ(unpaidAtClose(short_), iqd(60000));
}

TEST(HistoryRules, DaysTimesAndTaps) {
    // Today and now are handed to the functions as arguments, so these results do not depend on
    // when the test runs.
    const QDate today(2026, 3, 10);
    EXPECT_EQ(dayLabel(en(), today, today), "Today");
    EXPECT_EQ(dayLabel(en(), today.addDays(-1), today), "Yesterday");
    EXPECT_EQ(dayLabel(en(), today.addDays(-3), today), isolateLtr("2026-03-07"));
    EXPECT_EQ(dayLabel(en(), today.addDays(2), today), isolateLtr("2026-03-12"));
    const fw::Instant now = *fw::Instant::parseIso("2026-03-10T12:00:00Z");
    // Converts seconds to milliseconds. A negative number gives a moment after now, which the test
    // uses for a time in the future.
    const auto before = [&](qint64 seconds) { return fw::Instant::fromMillis(now.millis() - seconds * 1000); };
    // Checks the edges: 59 seconds is still "Just now", 60 is a minute, 3600 an hour.
    EXPECT_EQ(agoText(en(), before(59), now), "Just now");
    // An event five minutes ahead, as clocks that differ can produce, reads "Just now" instead of
    // a negative age.
    EXPECT_EQ(agoText(en(), before(-300), now), "Just now");
    EXPECT_EQ(agoText(en(), before(60), now), "1 min ago");
    EXPECT_EQ(agoText(en(), before(3600), now), "1 hour ago");
    // From a full day on, the text is a time of day instead of an age: 12:00 UTC is 15:00 in
    // UTC+3.
    EXPECT_EQ(agoText(en(), before(24 * 3600), now), "15:00");
    // 22:30 UTC on 1 March is 2 March in UTC+3.
    EXPECT_EQ(fullTimeText(*fw::Instant::parseIso("2026-03-01T22:30:00Z")), isolateLtr("2026-03-02") + " · 01:30");

    Activity both;
    both.entryId = QStringLiteral("e1");
    both.changeRequestId = QStringLiteral("c1");
    // When an activity names both, the change request wins. Removing the ids one after the other
    // then shows the entry and finally no target.
    EXPECT_EQ(historyTapOf(both), HistoryTap::changeRequest);
    both.changeRequestId.reset();
    EXPECT_EQ(historyTapOf(both), HistoryTap::entry);
    both.entryId.reset();
    EXPECT_EQ(historyTapOf(both), HistoryTap::none);

    Debt d = debtOf(DebtType::open, DebtRole::lender, 1);
    // The party's id becomes the value of the filter's second option, while the user's own option
    // uses the fixed value "me".
    d.otherParty.id = 104;
    const auto groups = historyFilterGroups(en(), d);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_TRUE(groups[0].multi);
    EXPECT_EQ(groups[1].options[0].value, "me");
    EXPECT_EQ(groups[1].options[1].value, "104");
    EXPECT_EQ(groups[2].toKey, "to");
}

// Uses one debt and changes its promise and permission step by step, then hands it to the sheet
// model.
TEST(PromiseRules, TheCardSaysWhoseWhenAndWhat) {
    Debt d = debtOf(DebtType::oneTime, DebtRole::borrower, 30000);
    DebtPromise p;
    p.date = QDate(2026, 3, 5);
    p.amount = iqd(10000);
    p.note = QStringLiteral("After payday");
    p.byMe = true;
    p.state = PromiseState::passed;
    d.promise = p;
    d.permissions->canPromise = true;
    PromiseCardTexts t = promiseCardTexts(en(), AppLanguage::en, d);
    EXPECT_EQ(t.header, "Your promise");
    EXPECT_EQ(t.main, "Promised: " + isolateLtr("2026-03-05") + " · " + spoken(10'000));
    EXPECT_EQ(t.state, "The promise date passed. You can pay, or pick a new date.");
    // The note is isolated inside the quotation marks, so a note written right to left cannot move
    // them.
    EXPECT_EQ(t.note, QStringLiteral("«") + isolate("After payday") + QStringLiteral("»"));
    EXPECT_TRUE(t.buttons);
    // The buttons need both an own promise and the permission. Each is taken away by itself, so
    // neither alone is enough.
    d.permissions->canPromise = false;
    EXPECT_FALSE(promiseCardTexts(en(), AppLanguage::en, d).buttons);
    d.promise->byMe = false;
    d.permissions->canPromise = true;
    t = promiseCardTexts(en(), AppLanguage::en, d);
    EXPECT_EQ(t.header, isolate(kName) + "'s promise");
    EXPECT_EQ(t.state, "Promise date passed");
    EXPECT_FALSE(t.buttons);

    // The other party's promise: the sheet starts empty; a passed own promise starts with its date, no chip.
    PromiseSheetModel theirs(d, QDate(2026, 3, 10), 31);
    // Nothing is taken over from the other party's promise, and without a date the sheet cannot be
    // saved.
    EXPECT_FALSE(theirs.date()->date());
    EXPECT_FALSE(theirs.canSave());
    d.promise->byMe = true;
    PromiseSheetModel mine(d, QDate(2026, 3, 10), 31);
    EXPECT_EQ(mine.date()->date(), QDate(2026, 3, 5));
    // Seen from 10 March the chips mean the 11th, the 17th and the 31st. The promised 5 March
    // matches none of them, which gives -1.
    EXPECT_EQ(mine.selectedChip(), -1);
    EXPECT_TRUE(mine.canSave());
    EXPECT_EQ(mine.chipLabels(), (QStringList{"Tomorrow", "In a week", "Salary day"}));
    // Chip 1 is "In a week": 10 March + 7 days = 17 March.
    mine.chooseChip(1);
    EXPECT_EQ(mine.date()->date(), QDate(2026, 3, 17));
    EXPECT_EQ(mine.selectedChip(), 1);
    // 40,000 is more than the 30,000 left on the debt, so the amount is refused.
    mine.amount()->field()->edit("40,000");
    EXPECT_FALSE(mine.amount()->field()->validate());
    // The promised amount is optional, so a blank field is valid; a promise can consist of a date
    // alone.
    mine.amount()->field()->edit("");
    EXPECT_TRUE(mine.amount()->field()->validate());
    // A salary day that falls on tomorrow: two chips.
    PromiseSheetModel salary(d, QDate(2026, 3, 10), 11);
    EXPECT_EQ(salary.chipLabels().size(), 2);
}
