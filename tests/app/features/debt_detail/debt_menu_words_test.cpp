// What the debt page offers for changes: the debt menu over permission sets and the one-at-a-time note, and the
// waiting cards' order, buttons and amounts.
#include "app/core/l10n/app_localizations_lookup.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/generated/l10n_wizard_texts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/utils/bidi.h"
#include "app/features/debt_detail/presentation/changes/debt_menu.h"
#include "app/features/debt_detail/presentation/widgets/waiting_cards.h"
#include "tests/app/features/debts/fake_debt_repositories.h"

#include <gtest/gtest.h>

using namespace debts_test;
using json = nlohmann::ordered_json;

namespace {

// The static local looks the catalogue up on the first call and keeps it for the rest of the run,
// so the returned reference stays valid. Expected texts come from the same catalogue that is
// passed to the code under test.
const AppLocalizations& en() {
    static const auto catalog = lookupAppLocalizations(u"en");
    return *catalog;
}

// The fixture's request (a pending extension of an entry payment, asked by Aram) with the given parts replaced.
ChangeRequest request(const char* action, const char* target = "debt", const json& extra = json::object()) {
    // The changes are made in the JSON before decoding, so the result goes through the same
    // decoder as the unmodified fixture. Keys in extra are written last and win: an "action" in
    // extra would replace the action argument.
    json j = fixture("change_request");
    j["action"] = action;
    j["target_type"] = target;
    for (const auto& [key, value] : extra.items()) j[key] = value;
    return decode<ChangeRequest>(j);
}

}  // namespace

namespace {
// Keeps the rows' order, so comparing the result with a list checks order, missing rows and
// surplus rows in one go.
QStringList keysOf(const QList<DebtMenuRow>& rows) {
    QStringList out;
    for (const DebtMenuRow& r : rows) out << r.key;
    return out;
}
// The pointer points into the given list and is good only until that list is replaced, so look the
// row up again after a new debtMenuRows call. A missing item gives nullptr.
const DebtMenuRow* rowOf(const QList<DebtMenuRow>& rows, DebtMenuItem item) {
    for (const DebtMenuRow& r : rows)
        if (r.item == item) return &r;
    return nullptr;
}
}  // namespace

// Goes from a pending debt through one without permissions to an active one with four flags set,
// comparing whole key lists so that an unexpected row fails as well as a missing one.
TEST(DebtMenu, ItemsLabelsAndValuesFollowPermissionsPromisesAndTheUsersOwnAutoAccept) {
    Debt pending = demoDebt("d1", 1, DebtStatus::pending);
    pending.permissions = DebtPermissions{};
    // A pending debt shows the auto-accept row but no statement row, although the statement
    // appears below for a debt that has no permissions at all.
    pending.permissions->canSetAutoAccept = true;
    EXPECT_EQ(keysOf(debtMenuRows(en(), pending)), QStringList{"debt-menu-autoAccept"});

    Debt bare = demoDebt("d2");
    // Absent permissions differ from default ones: the optional is empty here, and the menu must
    // cope with that and still offer the statement.
    bare.permissions.reset();
    EXPECT_EQ(keysOf(debtMenuRows(en(), bare)), QStringList{"debt-menu-statement"});

    Debt active = demoDebt("d3");
    DebtPermissions p;
    p.canPromise = p.canSetAutoAccept = p.canRequestDelete = p.canDelete = true;
    active.permissions = p;
    AutoAccept theirsOnly;
    // The row's value reports the user's own setting. With auto-accept on just for the other party
    // it must still read as off.
    theirsOnly.theirs = true;
    active.autoAccept = theirsOnly;
    DebtPromise other;
    other.date = QDate(2026, 3, 1);
    // A promise made by the other party does not count as the user's: the label stays the one for
    // a new promise, and the list has no remove row.
    other.byMe = false;
    active.promise = other;
    auto rows = debtMenuRows(en(), active);
    EXPECT_EQ(keysOf(rows), (QStringList{"debt-menu-promise", "debt-menu-requestDelete", "debt-menu-deleteNotJoined",
                                         "debt-menu-autoAccept", "debt-menu-requests", "debt-menu-statement"}));
    EXPECT_EQ(rowOf(rows, DebtMenuItem::promise)->label, en().detailTexts().promiseAction());
    EXPECT_EQ(rowOf(rows, DebtMenuItem::autoAccept)->value, en().detailTexts().autoAcceptStateOff());
    EXPECT_TRUE(rowOf(rows, DebtMenuItem::requestDelete)->destructive);
    EXPECT_TRUE(rowOf(rows, DebtMenuItem::deleteNotJoined)->destructive);
    EXPECT_FALSE(rowOf(rows, DebtMenuItem::promise)->destructive);

    // Changing these two flags alone must switch the promise label, add the remove row and turn
    // the auto-accept value on.
    active.promise->byMe = true;
    active.autoAccept->mine = true;
    rows = debtMenuRows(en(), active);
    EXPECT_EQ(rowOf(rows, DebtMenuItem::promise)->label, en().detailTexts().promiseChangeAction());
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(rowOf(rows, DebtMenuItem::removePromise), nullptr);
    EXPECT_EQ(rowOf(rows, DebtMenuItem::removePromise)->label, en().entriesTexts().promiseRemoveAction());
    EXPECT_EQ(rowOf(rows, DebtMenuItem::autoAccept)->value, en().detailTexts().autoAcceptStateOn());
}

// Steps one debt through four states. The request stays pending from the second state on, so the
// later differences come from the permissions alone.
TEST(DebtMenu, TheOneAtATimeNoteShowsForAWaitingRequestUnlessAChangeBlockedReasonExplainsTheMenu) {
    Debt d = demoDebt("d1");
    d.permissions = DebtPermissions{};
    EXPECT_FALSE(debtMenuShowsOneAtATime(d));
    d.pendingChangeRequest = request("close");
    EXPECT_TRUE(debtMenuShowsOneAtATime(d));
    d.permissions->changeBlockedReason = ReadOnlyReason::debtClosed;
    EXPECT_FALSE(debtMenuShowsOneAtATime(d));
    // With the permissions gone there is no blocked reason left to explain the menu, so the note
    // comes back.
    d.permissions.reset();
    EXPECT_TRUE(debtMenuShowsOneAtATime(d));
}

TEST(WaitingCards, CardsComeInKindOrderWithTheirButtonsAndAnEntryWithoutDebtOpensNothing) {
    const ThemeData theme = AppTheme::light();
    // The fixture supplies the transfers. The other three lists are each replaced by one item
    // below, which fixes what stands at positions 0, 1 and 2.
    PendingActions p = decode<PendingActions>(fixture("pending_actions"));
    Debt debt = demoDebt("d9", 1, DebtStatus::pending);
    DebtPermissions acceptOnly;
    acceptOnly.canAccept = true;
    debt.permissions = acceptOnly;
    Entry loose = demoEntry("e9");
    // Without its debt the entry has nothing to open and no debt type to read, so the card must
    // fall back on its own values.
    loose.debt.reset();
    loose.permissions.canConfirm = loose.permissions.canReject = true;
    ChangeRequest change = request("close");
    // Two of the flags are granted, yet the card must offer a review instead of direct accept and
    // reject buttons.
    change.permissions = {true, true, false};
    p.debts = {debt};
    p.entries = {loose};
    p.changeRequests = {change};
    const QList<WaitingItem> items = waitingCards(p);
    // ASSERT stops the test before items are read by index. The transfer count is taken from the
    // fixture, so adding a transfer there does not break this line.
    ASSERT_EQ(items.size(), 3 + p.transfers.size());
    EXPECT_TRUE(std::holds_alternative<Debt>(items[0]));
    EXPECT_TRUE(std::holds_alternative<Entry>(items[1]));
    EXPECT_TRUE(std::holds_alternative<ChangeRequest>(items[2]));
    for (int i = 3; i < items.size(); ++i) EXPECT_TRUE(std::holds_alternative<DebtTransfer>(items[i]));

    const WaitingCardView d = waitingCardView(en(), theme, items[0]);
    EXPECT_TRUE(d.canAccept);
    EXPECT_FALSE(d.canReject);
    // The expected title wraps the name in isolate, as the card does to keep a name in another
    // script from reordering the sentence.
    EXPECT_EQ(d.title, en().detailTexts().waitSentDebt(isolate(debt.otherParty.name)));
    const WaitingCardView e = waitingCardView(en(), theme, items[1]);
    EXPECT_FALSE(e.canOpen);
    // With no debt attached, the card's type falls back to one-time.
    EXPECT_EQ(e.type, DebtType::oneTime);
    EXPECT_TRUE(e.subtitle.startsWith(DateL10n::fullDate(loose.occurredAt))) << e.subtitle.toStdString();
    EXPECT_EQ(waitingEntryDebtId(loose), QString());
    const WaitingCardView c = waitingCardView(en(), theme, items[2]);
    EXPECT_TRUE(c.review);
    EXPECT_FALSE(c.canAccept || c.canReject);
    EXPECT_TRUE(c.subtitle.startsWith(en().wizardTexts().crClose()));
}

TEST(WaitingCards, APaymentWithADiscountShowsWhatWasPaidAndAPureDiscountShowsTheDiscount) {
    const ThemeData theme = AppTheme::light();
    const AppLanguage lang = AppLanguage::en;
    Entry e = demoEntry("e1");
    e.kind = EntryKind::payment;
    // The entry's amount is the sum of both parts: 45,000 paid + 5,000 discount = 50,000. The card
    // must show the 45,000, not the sum.
    e.amount = Money(50000, Currency::iqd);
    e.paidAmount = Money(45000, Currency::iqd);
    e.discountAmount = Money(5000, Currency::iqd);
    WaitingCardView v = waitingCardView(en(), theme, e);
    EXPECT_EQ(v.amount, Money(45000, Currency::iqd));
    EXPECT_TRUE(v.subtitle.contains(en().reportsTexts().discountLine(Money(5000, Currency::iqd).display(lang, true))));
    // The amount still says 50,000, but nothing was paid, so the card shows the 5,000 discount.
    // The subtitle then drops its discount line, which would repeat the figure.
    e.paidAmount = Money(0, Currency::iqd);
    v = waitingCardView(en(), theme, e);
    EXPECT_EQ(v.amount, Money(5000, Currency::iqd));
    EXPECT_FALSE(v.subtitle.contains(QStringLiteral("Discount")));
    EXPECT_TRUE(v.title.endsWith(QStringLiteral("asks for a discount")));
}
