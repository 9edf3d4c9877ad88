// A friend's open debts and the one-tap payment offered on each.
#include "app/features/qr/domain/friend_qr.h"

#include <gtest/gtest.h>

namespace {

// Currency is fixed to IQD. Leaving the permissions empty stands for a debt that carries none,
// which is not the same as permissions that refuse everything.
Debt debt(DebtType type, BalanceDirection direction, qint64 remaining, std::optional<DebtPermissions> permissions,
          DebtStatus status = DebtStatus::active) {
    Debt d;
    d.type = type;
    d.status = status;
    d.balance.direction = direction;
    d.balance.remaining = Money(remaining, Currency::iqd);
    d.permissions = std::move(permissions);
    return d;
}

// Without a max the largest payment stays unset. The cases below treat that separately from a max
// of 0, though neither leads to an offer.
DebtPermissions allowing(bool charge, bool payment, std::optional<qint64> max = std::nullopt) {
    DebtPermissions p;
    p.canAddCharge = charge;
    p.canAddPayment = payment;
    if (max) p.maxPayment = Money(*max, Currency::iqd);
    return p;
}

TEST(FriendQr, QuickPaymentFollowsTheThreeRulesInOrder) {
    const Money whole(250000, Currency::iqd), max(40000, Currency::iqd);
    struct Case {
        const char* what;
        Debt debt;
        // Empty means that no payment is offered.
        std::optional<QuickPayment> expected;
    };
    // The balance of 250000 and the largest payment of 40000 differ on purpose, so the amount
    // shows which rule applied. An open account they owe offers the full 250000 as a charge and
    // ignores the 40000. If that rule refuses, the result is empty even though a payment is
    // allowed. The other debts offer the 40000, whichever side owes.
    const Case cases[] = {
        {"no permissions", debt(DebtType::oneTime, BalanceDirection::iOweThem, 40000, std::nullopt), std::nullopt},
        {"open account they owe: the whole balance as a received charge",
         debt(DebtType::open, BalanceDirection::theyOweMe, 250000, allowing(true, true, 40000)),
         QuickPayment{whole, true, EntryKind::charge}},
        {"open account they owe, charges not allowed: no payment rule either",
         debt(DebtType::open, BalanceDirection::theyOweMe, 250000, allowing(false, true, 40000)), std::nullopt},
        {"open account they owe, nothing remaining",
         debt(DebtType::open, BalanceDirection::theyOweMe, 0, allowing(true, true, 40000)), std::nullopt},
        {"open account the user owes: the payment rule",
         debt(DebtType::open, BalanceDirection::iOweThem, 250000, allowing(true, true, 40000)),
         QuickPayment{max, std::nullopt, EntryKind::payment}},
        {"one-time debt: the server's largest payment",
         debt(DebtType::oneTime, BalanceDirection::iOweThem, 250000, allowing(false, true, 40000)),
         QuickPayment{max, std::nullopt, EntryKind::payment}},
        {"no largest payment", debt(DebtType::oneTime, BalanceDirection::iOweThem, 250000, allowing(false, true)),
         std::nullopt},
        {"largest payment zero",
         debt(DebtType::installment, BalanceDirection::theyOweMe, 250000, allowing(true, true, 0)), std::nullopt},
        {"payments not allowed",
         debt(DebtType::oneTime, BalanceDirection::theyOweMe, 250000, allowing(true, false, 40000)), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(quickPaymentFor(c.debt), c.expected) << c.what;
}

TEST(FriendQr, OpenDebtsAreActiveWithSomethingRemainingInTheServersOrder) {
    QList<Debt> all;
    // Row 1 drops out because nothing remains and row 2 because it is pending, despite its 9. Rows
    // 0 and 3 stay, the latter with the smallest amount above zero.
    const std::pair<DebtStatus, qint64> shapes[] = {
        {DebtStatus::active, 5}, {DebtStatus::active, 0}, {DebtStatus::pending, 9}, {DebtStatus::active, 1}};
    // The bound must match the number of shapes. Each id is the row's index, so the final list
    // shows both which debts were kept and that their order held.
    for (int i = 0; i < 4; ++i) {
        all << debt(DebtType::oneTime, BalanceDirection::theyOweMe, shapes[i].second, std::nullopt, shapes[i].first);
        all.last().id = QString::number(i);
    }
    QStringList ids;
    for (const Debt& d : openDebts(all)) ids << d.id;
    EXPECT_EQ(ids, QStringList({"0", "3"}));
}

}  // namespace
