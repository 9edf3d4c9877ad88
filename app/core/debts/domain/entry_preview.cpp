/*
 * Works out where a debt stands before and after an entry of a given amount, and words both in the
 * user's language. entryPreviewLines takes the current line straight from the debt's balance, then
 * passes a positive amount through balanceAfterEntry and words the direction that comes back. An
 * open account is computed as one signed number that may cross zero; the other types as a
 * remainder that ends at zero. The functions keep no state and leave the debt as it was.
 */
#include "app/core/debts/domain/entry_preview.h"

#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/l10n/generated/l10n_entries_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/money/amount_words.h"
#include "app/core/utils/bidi.h"
#include "app/core/utils/saturating.h"

bool DiscountRules::receivedPayment(const Debt& debt, qint64 discount, bool forgives, bool received, bool isPayment) {
    if (debt.type != DebtType::open) return false;
    // With isPayment true, only forgives can give true: a payment's discount does not count here.
    return forgives || (!isPayment && received && discount > 0);
}

std::optional<DiscountProblem> DiscountRules::problemOf(qint64 paid, qint64 discount,
                                                        std::optional<qint64> largestTotal) {
    const qint64 sum = paid + discount;
    // Tested before the limit, so a sum of 0 is reported as nothing whatever the largest total is.
    if (sum <= 0) return DiscountProblem::nothing;
    // The limit itself is allowed: with a largest total of 1000, 900 paid plus 100 discount passes
    // and 901 plus 100 is tooMuch. No largest total means no upper check.
    if (largestTotal && *largestTotal < sum) return DiscountProblem::tooMuch;
    return std::nullopt;
}

BalancePreview balanceAfterEntry(const Debt& debt, const Money& total, bool received, EntryKind kind) {
    const Currency currency = debt.currency;
    const qint64 remaining = debt.balance.remaining.amount;
    if (debt.type == DebtType::open) {
        // Positive means they owe the user, negative that the user owes them; the stored remaining
        // amount has no such sign, so the direction supplies it.
        qint64 signedBalance = 0;
        if (debt.balance.direction == BalanceDirection::theyOweMe) signedBalance = remaining;
        else if (debt.balance.direction == BalanceDirection::iOweThem) signedBalance = negateSaturating(remaining);
        // A payment raises the signed balance whatever received says. A user who owes 300 starts
        // at -300, and a payment of 300 ends at 0, settled up. A received charge goes the other
        // way: from 500 owed to the user, receiving 700 gives -200, so the user owes 200.
        if (kind == EntryKind::payment || !received) signedBalance = addSaturating(signedBalance, total.amount);
        else signedBalance = subtractSaturating(signedBalance, total.amount);
        if (signedBalance > 0) return {BalanceDirection::theyOweMe, Money(signedBalance, currency)};
        // The amount returned is a magnitude, so the minus sign is dropped once the direction
        // carries it.
        if (signedBalance < 0) return {BalanceDirection::iOweThem, Money(negateSaturating(signedBalance), currency)};
        return {BalanceDirection::settledUp, Money(0, currency)};
    }
    // Neither received nor kind matters here: the total comes off the remainder. With 500 left, a
    // total of 600 gives -100 and is shown as settled up with 0, not as a debt the other way.
    const qint64 left = subtractSaturating(remaining, total.amount);
    if (left <= 0) return {BalanceDirection::settledUp, Money(0, currency)};
    return {debt.myRole == DebtRole::lender ? BalanceDirection::theyOweMe : BalanceDirection::iOweThem,
            Money(left, currency)};
}

EntryPreviewText entryPreviewLines(const AppLocalizations& l10n, AppLanguage language, const Debt& debt, EntryKind kind,
                                   bool received, qint64 amount) {
    const QString name = isolate(debt.otherParty.name);
    const auto spoken = [&](const Money& m) { return spokenMoney(l10n, m, language); };
    const bool open = debt.type == DebtType::open;
    EntryPreviewText out;
    if (!open) {
        out.now = l10n.entriesTexts().amountLeftNow(spoken(debt.balance.remaining));
    } else {
        switch (debt.balance.direction) {
        case BalanceDirection::theyOweMe:
            out.now = l10n.detailTexts().heroOwesYou(name, spoken(debt.balance.remaining));
            break;
        case BalanceDirection::iOweThem:
            out.now = l10n.detailTexts().heroYouOwe(name, spoken(debt.balance.remaining));
            break;
        case BalanceDirection::settledUp:
            // A balance of zero can mean that entries cancelled out or that there never were any;
            // a lent or repaid total other than 0 tells the first case from the second.
            out.now = debt.balance.totalLent.amount != 0 || debt.balance.totalRepaid.amount != 0
                          ? l10n.homeTexts().openSquare()
                          : l10n.homeTexts().openNoEntries();
            break;
        }
    }
    // Without a positive amount `after` stays empty and afterDirection keeps its settledUp
    // default, so a caller must look at `after` before trusting the direction.
    if (amount <= 0) return out;
    const BalancePreview after = balanceAfterEntry(debt, Money(amount, debt.currency), received, kind);
    QString result;
    switch (after.direction) {
    case BalanceDirection::settledUp:
        result = open ? l10n.entriesTexts().resultEven() : l10n.entriesTexts().resultPaidOff();
        break;
    case BalanceDirection::iOweThem: result = l10n.entriesTexts().resultYouOwe(name, spoken(after.amount)); break;
    case BalanceDirection::theyOweMe: result = l10n.entriesTexts().resultTheyOwe(name, spoken(after.amount)); break;
    }
    out.after = kind == EntryKind::payment ? l10n.entriesTexts().afterThisPayment(result)
                                           : l10n.entriesTexts().afterThisEntry(result);
    out.afterDirection = after.direction;
    return out;
}
