// The pure rules of the debt page: the hero sentence, progress, due box and fact rows; the read-only kinds and
// their texts; the bar's buttons and the quick actions; the offered and effective tabs; the presenter's texts;
// the answering texts.
#include "app/core/debts/qml/debt_feedback.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/money/amount_words.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/utils/bidi.h"
#include "app/core/widgets/emphasis.h"
#include "app/features/debt_detail/presentation/debt_detail_screen.h"
#include "app/features/debt_detail/presentation/debt_sheets.h"
#include "app/features/debt_detail/presentation/widgets/debt_header.h"
#include "app/features/debt_detail/presentation/widgets/debt_quick_actions.h"
#include "app/features/debt_detail/presentation/widgets/read_only_banner.h"
#include "tests/app/features/debts/fake_debt_repositories.h"

#include <gtest/gtest.h>

using namespace debts_test;

namespace {

// Looked up once and kept in a static, so the texts used as expected values come from one
// catalogue that outlives every test here.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}
const ThemeData& theme() { return ThemeController::instance().current(); }

// Amounts are in minor units, so usd(10000) is a hundred dollars.
Money usd(qint64 cents) { return Money(cents, Currency::usd); }

// The baseline the tests bend: 10000 cents lent, 4000 repaid, 6000 left, with the user as lender.
// The status argument changes nothing but the status, so a pending or settled debt made here still
// carries those balance figures.
Debt oneTime(DebtStatus status = DebtStatus::active) {
    Debt d = demoDebt("d1", 1, status);
    d.type = DebtType::oneTime;
    d.principal = usd(10000);
    d.balance.remaining = usd(6000);
    d.balance.totalLent = usd(10000);
    d.balance.totalRepaid = usd(4000);
    d.balance.direction = BalanceDirection::theyOweMe;
    d.myRole = DebtRole::lender;
    return d;
}

// Takes pointers to members, so a case can name the flags it needs and leave the others at their
// defaults. A test then reads as a list of what is allowed.
DebtPermissions permits(std::initializer_list<bool DebtPermissions::*> flags) {
    DebtPermissions p;
    for (auto f : flags) p.*f = true;
    return p;
}

// The sentence holds a marker character where the amount belongs, and the amount travels
// separately in the value. Swapping the marker for "#" lets a test build the expected sentence by
// passing "#" as the amount.
QString plain(const HeroSentence& s) {
    return QString(s.sentence).replace(QChar(kEmphasisMarker), QStringLiteral("#"));
}

}  // namespace

// Pending sentences speak of the future and take no colour; active ones speak of the present and
// are coloured.
TEST(DebtHeaderRules, TheHeroSentenceFollowsPendingDirectionAndStatus) {
    const QString name = isolate("Aram Karim");
    struct Case {
        DebtStatus status;
        BalanceDirection direction;
        QString sentence;
        bool coloured;
    } cases[] = {
        {DebtStatus::pending, BalanceDirection::theyOweMe, en().detailTexts().heroWillOweYou(name, "#"), false},
        {DebtStatus::pending, BalanceDirection::iOweThem, en().detailTexts().heroYouWillOwe(name, "#"), false},
        {DebtStatus::active, BalanceDirection::theyOweMe, en().detailTexts().heroOwesYou(name, "#"), true},
        {DebtStatus::active, BalanceDirection::iOweThem, en().detailTexts().heroYouOwe(name, "#"), true},
    };
    for (const Case& c : cases) {
        Debt d = oneTime(c.status);
        d.balance.direction = c.direction;
        // The role is kept in step with the direction, so no case describes a lender who owes.
        d.myRole = c.direction == BalanceDirection::iOweThem ? DebtRole::borrower : DebtRole::lender;
        const HeroSentence s = heroSentence(en(), AppLanguage::en, theme(), d);
        EXPECT_EQ(plain(s), c.sentence) << int(c.status);
        EXPECT_TRUE(s.emphasised);
        EXPECT_EQ(s.valueColor.isValid(), c.coloured) << int(c.status);
        // A pending debt names its principal, the others what is left.
        const Money amount = c.status == DebtStatus::pending ? *d.principal : d.balance.remaining;
        // The baseline makes a mix-up visible: pending must speak of 10000 cents and active of
        // 6000.
        EXPECT_EQ(s.value, spokenMoney(en(), amount, AppLanguage::en)) << int(c.status);
    }
}

// A debt that no longer counts names no amount, whatever balance it was left with: who lent, beside its chip.
TEST(DebtHeaderRules, ARejectedCancelledOrDeletedDebtReadsByRoleWithoutAnAmount) {
    // The name is wrapped in direction isolates before it enters a sentence, so the expected text
    // has to wrap it too.
    const QString name = isolate("Aram Karim");
    // The first row shows why the role decides: the balance is settled up at 0, yet the user
    // borrowed and the sentence still says so. The deleted row keeps 15000 left over and must not
    // mention it.
    struct Case {
        DebtStatus status;
        DebtRole role;
        BalanceDirection direction;
        qint64 remaining;
        QString sentence;
    } cases[] = {
        {DebtStatus::rejected, DebtRole::borrower, BalanceDirection::settledUp, 0, en().reportsTexts().youOwe(name)},
        {DebtStatus::rejected, DebtRole::lender, BalanceDirection::theyOweMe, 6000, en().reportsTexts().owesYou(name)},
        {DebtStatus::deleted, DebtRole::lender, BalanceDirection::theyOweMe, 15000, en().reportsTexts().owesYou(name)},
        {DebtStatus::cancelled, DebtRole::borrower, BalanceDirection::iOweThem, 6000, en().reportsTexts().youOwe(name)},
    };
    for (const Case& c : cases) {
        Debt d = oneTime(c.status);
        d.myRole = c.role;
        d.balance.direction = c.direction;
        d.balance.remaining = usd(c.remaining);
        const HeroSentence s = heroSentence(en(), AppLanguage::en, theme(), d);
        // Compared without plain(), since a sentence with no amount has no marker to replace.
        EXPECT_EQ(s.sentence, c.sentence) << int(c.status);
        EXPECT_FALSE(s.emphasised) << int(c.status);
        EXPECT_TRUE(s.value.isEmpty()) << int(c.status);
    }
}

// With nothing left to owe, the hero uses the shared direction sentence and has no amount to
// emphasise. The badge name belongs to a business party and disappears once that party is merely
// invited.
TEST(DebtHeaderRules, ASettledUpDebtAndABusinessPartyReadTheirSentence) {
    Debt d = oneTime(DebtStatus::settled);
    d.balance.direction = BalanceDirection::settledUp;
    d.otherParty.accountType = AccountType::business;
    const HeroSentence s = heroSentence(en(), AppLanguage::en, theme(), d);
    EXPECT_FALSE(s.emphasised);
    EXPECT_EQ(s.sentence, debtDirectionSentence(en(), d));
    EXPECT_EQ(s.badgeName, isolate(d.otherParty.name));
    d.otherParty.isInvited = true;
    EXPECT_TRUE(heroSentence(en(), AppLanguage::en, theme(), d).badgeName.isEmpty());
}

TEST(DebtHeaderRules, ProgressNotesAndTheDueBox) {
    Debt active = oneTime();
    ASSERT_TRUE(progressValue(active));
    // 4000 repaid of 10000 lent gives 0.4.
    EXPECT_DOUBLE_EQ(*progressValue(active), 0.4);
    EXPECT_EQ(progressCaption(en(), AppLanguage::en, active),
              paidBackCaption(en(), AppLanguage::en, usd(4000), usd(10000)));
    // A settled debt reads as full from its status: the figures underneath are still 4000 of
    // 10000. A pending one has no progress at all, as opposed to zero.
    EXPECT_DOUBLE_EQ(*progressValue(oneTime(DebtStatus::settled)), 1.0);
    EXPECT_FALSE(progressValue(oneTime(DebtStatus::pending)));

    // An open account has no agreed principal, so it is cleared here to match the type.
    Debt open = oneTime();
    open.type = DebtType::open;
    open.principal.reset();
    EXPECT_TRUE(showsOpenAccountNote(open));
    EXPECT_FALSE(showsOpenAccountNote(active));

    EXPECT_FALSE(showsPendingNote(active));
    // A single cent awaiting confirmation is enough for the note.
    active.balance.pendingIn = usd(1);
    EXPECT_TRUE(showsPendingNote(active));
    // Given both a pending amount and a due date, so that the missing note and the missing box can
    // only come from the debt itself still being pending.
    Debt pending = oneTime(DebtStatus::pending);
    pending.balance.pendingIn = usd(1);
    pending.nextDueDate = QDate(2026, 5, 1);
    EXPECT_FALSE(showsPendingNote(pending));
    EXPECT_FALSE(dueBox(en(), AppLanguage::en, pending));

    // For installments the caption counts payments, 2 of 6, and not money, although the balance
    // figures are still there.
    Debt plan = oneTime();
    plan.type = DebtType::installment;
    plan.nextDueDate = QDate(2020, 1, 1);  // long past: overdue
    plan.isOverdue = true;
    InstallmentsSummary summary;
    summary.paidCount = 2;
    summary.totalCount = 6;
    NextInstallment next;
    next.dueDate = *plan.nextDueDate;
    next.remaining = usd(2500);
    summary.next = next;
    plan.installmentsSummary = summary;
    EXPECT_EQ(progressCaption(en(), AppLanguage::en, plan), en().frameTexts().installmentsPaid(2, 6));
    // The box has two lines: when the next payment is due, in the wording shared with other
    // places, and the next installment's own remainder, 2500 cents, with its date.
    const auto box = dueBox(en(), AppLanguage::en, plan);
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->overdue);
    EXPECT_EQ(box->first, *debtWhenLabel(en(), plan));
    EXPECT_EQ(box->second, en().detailTexts().nextInstallmentOn(usd(2500).display(AppLanguage::en),
                                                                DateL10n::fullDate(next.dueDate)));

    // A debt without a date says so in words and does not leave the line empty.
    Debt undated = oneTime();
    undated.nextDueDate.reset();
    EXPECT_EQ(nextDueText(en(), AppLanguage::en, undated), en().detailTexts().noDueDate());
}

// The creation moment is 22:30 UTC on 9 January, which is 01:30 on the 10th in UTC+3, so the row
// must name the 10th.
TEST(DebtHeaderRules, TheInfoRowsShowTheExtensionAndTheUtcPlusThreeCreationDay) {
    Debt d = oneTime();
    d.downPayment = usd(0);
    d.dueDate = QDate(2026, 3, 10);
    d.createdAt = *fw::Instant::parseIso("2026-01-09T22:30:00Z");
    // Reduces the rows to their keys, so one comparison covers which rows are present and in what
    // order.
    auto keys = [](const QList<InfoRow>& rows) {
        QStringList out;
        for (const InfoRow& r : rows) out << r.key;
        return out;
    };
    // Active and never extended: the date is in the header, and a zero down payment shows no row.
    EXPECT_EQ(keys(debtInfoRows(en(), AppLanguage::en, d)), (QStringList{"amount", "created", "reference"}));
    // One extension is what brings the due date into the rows, and a down payment above zero
    // brings in its own. Both slot in before the creation day, so the indexes below shift from
    // those of the first list.
    d.extensionsCount = 1;
    d.originalDueDate = QDate(2026, 2, 10);
    d.downPayment = usd(500);
    const auto rows = debtInfoRows(en(), AppLanguage::en, d);
    EXPECT_EQ(keys(rows), (QStringList{"amount", "downPayment", "dueDate", "created", "reference"}));
    // One row carries two lines: the present date, then how often it was extended and the date it
    // started from.
    EXPECT_EQ(rows[2].value, DateL10n::fullDate(QDate(2026, 3, 10)) + u'\n' +
                                 en().detailTexts().extendedTimes(1, DateL10n::fullDate(QDate(2026, 2, 10))));
    EXPECT_EQ(rows[3].value, DateL10n::fullDate(QDate(2026, 1, 10)));
    EXPECT_TRUE(rows[4].copyable);
    EXPECT_EQ(rows[0].label, en().detailTexts().fieldLoanAmount());
    d.type = DebtType::installment;
    // The same amount row is called the total for an installment plan and the loan amount for a
    // one-time debt.
    EXPECT_EQ(debtInfoRows(en(), AppLanguage::en, d)[0].label, en().detailTexts().fieldTotal());
}

// The reason decides first: "notFriends" on an active debt is about the friendship. Just the
// closed reason looks further, at the status, and a closed debt in a status with no kind of its
// own, such as active, reads as settled.
TEST(ReadOnlyBannerRules, KindsByReasonAndStatusAndTextsByCreator) {
    using R = ReadOnlyReason;
    using S = DebtStatus;
    using K = ReadOnlyKind;
    struct Case {
        R reason;
        S status;
        K kind;
    } cases[] = {
        {R::notFriends, S::active, K::notFriends},   {R::counterpartyDeleted, S::active, K::counterpartyDeleted},
        {R::debtDeleted, S::active, K::deleted},     {R::debtArchived, S::settled, K::archived},
        {R::debtClosed, S::cancelled, K::cancelled}, {R::debtClosed, S::rejected, K::rejected},
        {R::debtClosed, S::deleted, K::deleted},     {R::debtClosed, S::settled, K::settled},
        {R::debtClosed, S::active, K::settled},
    };
    for (const Case& c : cases) {
        Debt d = oneTime(c.status);
        DebtPermissions p;
        p.readOnlyReason = c.reason;
        d.permissions = p;
        EXPECT_EQ(readOnlyKind(d), c.kind) << int(c.reason) << " " << int(c.status);
    }
    // Two ways to have no banner: permissions that have not arrived, and permissions that name no
    // reason.
    Debt none = oneTime();
    EXPECT_FALSE(readOnlyKind(none));
    none.permissions = DebtPermissions();
    EXPECT_FALSE(readOnlyKind(none));

    const QString name = isolate("Aram Karim");
    Debt rejected = oneTime(S::rejected);
    DebtPermissions p;
    p.readOnlyReason = R::debtClosed;
    rejected.permissions = p;
    // Who acted follows from who created the debt. The creator's debt is rejected by the other
    // party, but a cancellation is the creator's own act, so the same flag gives opposite wording
    // in the two cases.
    rejected.createdByMe = true;
    EXPECT_EQ(readOnlyTexts(en(), rejected)->body, en().detailTexts().readOnlyRejectedByThem(name));
    rejected.createdByMe = false;
    EXPECT_EQ(readOnlyTexts(en(), rejected)->body, en().detailTexts().readOnlyRejectedByYou());
    // Copied from the rejected debt to keep the closed reason, without which there would be no
    // texts to compare.
    Debt cancelled = rejected;
    cancelled.status = S::cancelled;
    cancelled.createdByMe = true;
    EXPECT_EQ(readOnlyTexts(en(), cancelled)->body, en().detailTexts().readOnlyCancelledByYou());
    cancelled.createdByMe = false;
    EXPECT_EQ(readOnlyTexts(en(), cancelled)->body, en().detailTexts().readOnlyCancelledByThem(name));
    Debt settled = rejected;
    settled.status = S::settled;
    EXPECT_TRUE(readOnlyTexts(en(), settled)->green);
    EXPECT_FALSE(readOnlyTexts(en(), cancelled)->green);
}

TEST(DebtCommandRules, TheBarsButtonsAndTheirPrimaryAndIconRules) {
    using P = DebtPermissions;
    // Writes the bar as one string: a star marks the primary button and "+icon" one with a glyph,
    // so "cancel edit*" is a plain cancel followed by a primary edit.
    auto describe = [](const QList<BarButton>& buttons) {
        QStringList out;
        for (const BarButton& b : buttons)
            out << b.action + (b.primary ? "*" : "") + (b.glyph.isEmpty() ? "" : "+icon");
        return out.join(' ');
    };
    // Expected strings run from left to right, with the primary button last. Reject is primary
    // only when it stands alone, cancel is not primary even then, and a lone cancel or payment
    // button gains an icon that it lacks beside another button.
    struct Case {
        std::optional<DebtPermissions> permissions;
        QString expected;
    } cases[] = {
        {std::nullopt, ""},
        {permits({&P::canReject, &P::canAccept}), "reject accept*"},
        {permits({&P::canCancel}), "cancel+icon"},
        {permits({&P::canReject}), "reject*"},
        {permits({&P::canAddCharge, &P::canAddPayment}), "addCharge recordPayment*"},
        {permits({&P::canAddPayment}), "recordPayment*+icon"},
        {permits({&P::canEditDirectly, &P::canCancel}), "cancel edit*"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(actionBarButtons(en(), c.permissions)), c.expected);
    EXPECT_EQ(actionBarButtons(en(), permits({&P::canAccept}))[0].label, en().receiptsTexts().actionAccept());
}

// In UTC+3 it is 00:30 on 2 April, and the reminder opens at 01:00 on the 3rd. The caption must
// name the 3rd, although the UTC date of that moment is the 2nd.
TEST(DebtCommandRules, QuickActionsWaitForTheReminderAndStopWhileOneRuns) {
    using P = DebtPermissions;
    Debt d = oneTime();
    d.otherParty.name = "Aram";
    DebtPermissions p = permits({&P::canReceiveByQr, &P::canRemind, &P::canPromise});
    const fw::Instant now = *fw::Instant::parseIso("2026-04-01T21:30:00Z");
    p.remindAvailableAt = *fw::Instant::parseIso("2026-04-02T22:00:00Z");  // the 3rd in UTC+3
    d.permissions = p;
    // Hands the text back unchanged, so the date in the caption can be compared digit for digit.
    const auto same = [](const QString& t) { return t; };
    auto views = quickActionViews(en(), d, now, false, same);
    ASSERT_EQ(views.size(), 3);
    EXPECT_EQ(views[1].action, "remind");
    EXPECT_FALSE(views[1].enabled);
    EXPECT_EQ(views[1].caption, en().detailTexts().remindAgainOn(isolateLtr("2026-04-03")));
    EXPECT_EQ(views[1].label, en().detailTexts().remindAction(isolate("Aram")));
    // A wait concerns the reminder alone; the QR action before it stays usable.
    EXPECT_TRUE(views[0].enabled);
    // Once the moment has passed the reminder may be sent.
    views = quickActionViews(en(), d, *fw::Instant::parseIso("2026-04-03T00:00:00Z"), false, same);
    EXPECT_TRUE(views[1].enabled);
    EXPECT_TRUE(views[1].caption.isEmpty());
    // While it runs everything is disabled and the reminder spins.
    views = quickActionViews(en(), d, *fw::Instant::parseIso("2026-04-03T00:00:00Z"), true, same);
    for (const auto& v : views) EXPECT_FALSE(v.enabled) << v.action.toStdString();
    EXPECT_TRUE(views[1].busy);
    // A promise already made offers none.
    DebtPromise promise;
    // The permission to promise is still set, so it is the existing promise that removes the
    // action and leaves two.
    promise.date = QDate(2026, 5, 1);
    d.promise = promise;
    EXPECT_EQ(quickActionViews(en(), d, now, false, same).size(), 2);
}

// A chosen schedule is not an error on a debt without installments; it resolves to the entries, so
// a page can keep the user's choice whatever type the debt turns out to have.
TEST(DebtDetailTabs, ScheduleOnlyForInstallmentsAndReadAsEntriesElsewhere) {
    Debt d = oneTime();
    EXPECT_EQ(offeredTabs(d), (QList<DetailTab>{DetailTab::entries, DetailTab::photos, DetailTab::history}));
    EXPECT_EQ(effectiveTab(DetailTab::schedule, d), DetailTab::entries);
    d.type = DebtType::installment;
    EXPECT_EQ(offeredTabs(d).size(), 4);
    EXPECT_EQ(effectiveTab(DetailTab::schedule, d), DetailTab::schedule);
}

// The text is looked for in three places: the message inside the change request, then the app's
// text for the failure code, then the server's own message.
TEST(DebtFeedbackRules, FailureTextPrecedenceAndExactCodes) {
    using json = nlohmann::ordered_json;
    // Fixes the last resort as "Server says", so a case that ends there shows that both earlier
    // sources gave nothing.
    auto error = [](json meta) { return ApiException(422, "CHANGE_REQUEST_FAILED", QString("Server says"), {}, meta); };
    EXPECT_EQ(failureText(en(), error({{"change_request", {{"failure_message", "As written"}}},
                                       {"failure_code", "DUE_DATE_IN_PAST"}})),
              "As written");
    // A change request of the wrong shape is passed over and must not throw; the failure code
    // beside it still gives the text.
    EXPECT_EQ(failureText(en(), error({{"change_request", "not a map"}, {"failure_code", "DUE_DATE_IN_PAST"}})),
              en().entriesTexts().failDueInPast());
    // Codes match by exact case. The lower-case spelling is unknown, so the server's message is
    // used.
    EXPECT_EQ(failureText(en(), error({{"failure_code", "due_date_in_past"}})), "Server says");
    EXPECT_EQ(failureText(en(), error(json::object())), "Server says");
    EXPECT_EQ(failureCodeText(en(), QString("CHANGE_NOT_ALLOWED")), en().entriesTexts().failNotAllowed());
    EXPECT_FALSE(failureCodeText(en(), QString("Change_Not_Allowed")));
    EXPECT_FALSE(failureCodeText(en(), std::nullopt));

    EXPECT_EQ(planDisplayName(en(), QString("pro")), en().receiptsTexts().planNamePro());
    // An unrecognised plan name is shown as it came, while a missing one gives an empty string.
    EXPECT_EQ(planDisplayName(en(), QString("PRO")), "PRO");
    EXPECT_EQ(planDisplayName(en(), std::nullopt), "");
    EXPECT_EQ(lendingLimitMessage(en(), PlanLimitInfo{3, 3, QString("free")}),
              en().entriesTexts().lendingLimitBody(3, 3, en().receiptsTexts().planNameFree()));
    // The wording with counts needs the limit too: three used with no limit known falls back to
    // the general text.
    EXPECT_EQ(lendingLimitMessage(en(), PlanLimitInfo{3, std::nullopt, QString("free")}),
              en().entriesTexts().lendingLimitBodyUnknown());

    // Without a wait in the error the answer is 60 seconds; with one, such as 17, that number is
    // used.
    EXPECT_EQ(rateLimitSeconds(ApiException(429, "TOO_MANY_REQUESTS")), 60);
    EXPECT_EQ(rateLimitSeconds(
                  ApiException(429, "TOO_MANY_REQUESTS", std::nullopt, {}, json::object(), std::chrono::seconds(17))),
              17);
}

// The role picks the wording for a one-time debt: the lender and the borrower confirm different
// things. An open account has a message of its own.
TEST(AnsweringRules, MessagesNamesAndSummaryRows) {
    Debt d = oneTime(DebtStatus::pending);
    EXPECT_EQ(acceptDebtMessage(en(), d), en().entriesTexts().acceptLoanLenderBody("Aram Karim"));
    d.myRole = DebtRole::borrower;
    EXPECT_EQ(acceptDebtMessage(en(), d), en().entriesTexts().acceptLoanBody("Aram Karim"));
    d.type = DebtType::open;
    EXPECT_EQ(acceptDebtMessage(en(), d), en().entriesTexts().acceptOpenBody("Aram Karim"));

    PublicUser u;
    u.name = "Aram";
    EXPECT_EQ(autoAcceptWho(u), isolate("Aram"));
    // An empty username counts as none, or the text would show a bare "@". A real one replaces the
    // name and is isolated left to right, so the sign stays in front in a right-to-left sentence.
    u.username = "";
    EXPECT_EQ(autoAcceptWho(u), isolate("Aram"));
    u.username = "aram.k";
    EXPECT_EQ(autoAcceptWho(u), isolateLtr("@aram.k"));

    // A zero down payment and a count of zero installments are set on purpose, to show that zeros
    // give no row. What is left is the due date, labelled as the last installment, and the
    // currency.
    Debt plan = oneTime(DebtStatus::pending);
    plan.type = DebtType::installment;
    plan.downPayment = usd(0);
    plan.dueDate = QDate(2026, 9, 1);
    InstallmentsSummary s;
    s.totalCount = 0;
    plan.installmentsSummary = s;
    QStringList labels;
    for (const SummaryLine& l : debtSummaryRows(en(), AppLanguage::en, plan)) labels << l.label;
    EXPECT_EQ(labels, (QStringList{en().detailTexts().lastInstallment(), en().wizardTexts().fieldCurrency()}));
}
