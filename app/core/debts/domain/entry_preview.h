#pragma once
// The entry sheet's discount rules and the balance a debt would show after a new entry.
#include "app/core/records/debt_models.h"

enum class DiscountProblem { nothing, tooMuch };

// Who gave the money of a charge; its wire word goes out as "direction" in entry bodies.
#define KV_CHARGE_DIRECTION(X, E) X(E, iGave, "i_gave") X(E, iReceived, "i_received")
KV_WIRE_ENUM(ChargeDirection, KV_CHARGE_DIRECTION)
inline QString direction(ChargeDirection d) { return QString::fromLatin1(wireWordOf(d)); }

struct DiscountRules {
    // On an open account: the entry forgives, or it is a charge the user received with a discount above 0.
    static bool receivedPayment(const Debt& debt, qint64 discount, bool forgives, bool received, bool isPayment);
    // nothing when paid plus discount is 0 or less; tooMuch when above the largest allowed total; else none.
    static std::optional<DiscountProblem> problemOf(qint64 paid, qint64 discount, std::optional<qint64> largestTotal);
};

struct BalancePreview {
    BalanceDirection direction = BalanceDirection::settledUp;
    Money amount;
    bool operator==(const BalancePreview&) const = default;
};

// total: paid amount plus discount; received: the user received the money.
BalancePreview balanceAfterEntry(const Debt& debt, const Money& total, bool received, EntryKind kind);

class AppLocalizations;

// The entry sheet's two lines: where the debt stands now and, for an amount above 0, where it stands after.
struct EntryPreviewText {
    QString now;
    std::optional<QString> after;
    BalanceDirection afterDirection = BalanceDirection::settledUp;
    bool operator==(const EntryPreviewText&) const = default;
};
// amount: paid plus discount in minor units; received: the direction flag of balanceAfterEntry.
EntryPreviewText entryPreviewLines(const AppLocalizations& l10n, AppLanguage language, const Debt& debt, EntryKind kind,
                                   bool received, qint64 amount);
