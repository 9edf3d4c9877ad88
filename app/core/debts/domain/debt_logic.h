#pragma once
// Pure debt rules: how a refusal is classed, which actions and quick actions a debt offers, the receive-by-QR
// amount chips, the reminder wait, and how soon a debt is due (today from the Baghdad calendar of the app clock).
#include "app/core/network/api_exception.h"
#include "app/core/records/debt_models.h"

#include <variant>

enum class DebtErrorKind {
    changed,
    readOnly,
    limit,
    otherLimit,
    amountTooHigh,
    scheduleMismatch,
    scheduleOutdated,
    notFriends,
    notFound,
    changeFailed,
    rateLimited,
    other
};
enum class DebtAction { reject, accept, cancel, edit, addCharge, recordPayment };
enum class QuickDebtAction { receiveByQr, remind, promise };
enum class ReceiveQrChip { allLeft, nextInstallment, half };

struct AmountChip {
    ReceiveQrChip kind;
    Money money;
    bool operator==(const AmountChip&) const = default;
};

struct OverdueDays {
    qint64 days = 1;
    bool operator==(const OverdueDays&) const = default;
};
struct DueToday {
    bool operator==(const DueToday&) const = default;
};
struct DueTomorrow {
    bool operator==(const DueTomorrow&) const = default;
};
struct DueInDays {
    qint64 days = 2;
    bool operator==(const DueInDays&) const = default;
};
using DueState = std::variant<OverdueDays, DueToday, DueTomorrow, DueInDays>;

// The detail of a lending-limit refusal.
struct PlanLimitInfo {
    std::optional<qint64> used;
    std::optional<qint64> limit;
    std::optional<QString> plan;

    // Throws DecodeError when "used" or "limit" is not a number or "plan" not a text.
    static PlanLimitInfo fromMeta(const nlohmann::ordered_json& meta);
    bool operator==(const PlanLimitInfo&) const = default;
};

// The exact code text (letter case included); anything else, client-made codes too, is other.
DebtErrorKind classifyDebtError(const ApiException& error);
// A money object under the key of the error's meta; none when absent or not an object. A malformed money
// object throws.
std::optional<Money> metaMoney(const ApiException& error, const QString& key);

QList<DebtAction> allowedDebtActions(const std::optional<DebtPermissions>& permissions);
QList<QuickDebtAction> quickDebtActions(const std::optional<DebtPermissions>& permissions,
                                        const std::optional<DebtPromise>& promise);
QList<AmountChip> receiveQrChips(const Debt& debt);
// The next reminder's instant while it lies strictly after now; none when a reminder may be sent now.
std::optional<fw::Instant> remindWaitUntil(const std::optional<DebtPermissions>& permissions, fw::Instant now);
// None without a next due date or when the debt is not active.
std::optional<DueState> dueState(const Debt& debt);
