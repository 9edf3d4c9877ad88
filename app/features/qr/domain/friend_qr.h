#pragma once
// What a friend's QR code offers: the open debts with them, and the one-tap payment on one of those. Pure.
#include "app/core/records/debt_models.h"

#include <QList>
#include <optional>

struct QuickPayment {
    Money amount;
    // A charge's direction: true when the user received it.
    std::optional<bool> iReceived;
    EntryKind kind = EntryKind::payment;
    bool operator==(const QuickPayment&) const = default;
};

// Active and with something remaining, in the given order.
QList<Debt> openDebts(const QList<Debt>& debts);

// An open account they owe on: the whole remaining balance as a charge the user received, when charges are
// allowed. Any other debt: the server's largest payment, when payments are allowed and it is above zero.
std::optional<QuickPayment> quickPaymentFor(const Debt& debt);
