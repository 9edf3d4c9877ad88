/*
 * Decides from a debt's status, balance and permissions alone, with no state of its own.
 */
#include "app/features/qr/domain/friend_qr.h"

QList<Debt> openDebts(const QList<Debt>& debts) {
    QList<Debt> open;
    for (const Debt& d : debts)
        if (d.status == DebtStatus::active && d.balance.remaining.amount > 0) open.push_back(d);
    return open;
}

std::optional<QuickPayment> quickPaymentFor(const Debt& debt) {
    if (!debt.permissions) return std::nullopt;
    const DebtPermissions& p = *debt.permissions;
    // With 50 remaining and charges allowed this gives a charge of 50. Without that permission the
    // answer is none; it does not fall through to the payment rule below.
    if (debt.type == DebtType::open && debt.balance.direction == BalanceDirection::theyOweMe) {
        if (p.canAddCharge && debt.balance.remaining.amount > 0)
            return QuickPayment{debt.balance.remaining, true, EntryKind::charge};
        return std::nullopt;
    }
    if (p.canAddPayment && p.maxPayment && p.maxPayment->amount > 0)
        return QuickPayment{*p.maxPayment, std::nullopt, EntryKind::payment};
    return std::nullopt;
}
