/*
 * Works out, without storing anything, how an entry's discount is judged and which balance the
 * entry would leave on a debt.
 */
#include "app/features/debts/domain/entry_preview.h"

#include "app/core/utils/saturating.h"

bool DiscountRules::receivedPayment(const Debt& debt, qint64 discount, bool forgives, bool received, bool isPayment) {
    if (debt.type != DebtType::open) return false;
    return forgives || (!isPayment && received && discount > 0);
}

// Judges the sum, so a discount with nothing paid passes. The limit is inclusive: 80 paid with a
// discount of 20 fits a largest total of 100, while a discount of 21 gives tooMuch. Without a
// limit, only a sum of zero or less is refused.
std::optional<DiscountProblem> DiscountRules::problemOf(qint64 paid, qint64 discount, std::optional<qint64> largestTotal) {
    const qint64 sum = paid + discount;
    if (sum <= 0) return DiscountProblem::nothing;
    if (largestTotal && *largestTotal < sum) return DiscountProblem::tooMuch;
    return std::nullopt;
}

BalancePreview balanceAfterEntry(const Debt& debt, const Money& total, bool received, EntryKind kind) {
    const Currency currency = debt.currency;
    const qint64 remaining = debt.balance.remaining.amount;
    if (debt.type == DebtType::open) {
        qint64 signedBalance = 0;
        if (debt.balance.direction == BalanceDirection::theyOweMe) signedBalance = remaining;
        else if (debt.balance.direction == BalanceDirection::iOweThem) signedBalance = negateSaturating(remaining);
        if (kind == EntryKind::payment || !received) signedBalance = addSaturating(signedBalance, total.amount);
        else signedBalance = subtractSaturating(signedBalance, total.amount);
        if (signedBalance > 0) return {BalanceDirection::theyOweMe, Money(signedBalance, currency)};
        if (signedBalance < 0) return {BalanceDirection::iOweThem, Money(negateSaturating(signedBalance), currency)};
        return {BalanceDirection::settledUp, Money(0, currency)};
    }
    const qint64 left = subtractSaturating(remaining, total.amount);
    if (left <= 0) return {BalanceDirection::settledUp, Money(0, currency)};
    return {debt.myRole == DebtRole::lender ? BalanceDirection::theyOweMe : BalanceDirection::iOweThem, Money(left, currency)};
}
