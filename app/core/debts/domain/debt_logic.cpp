/*
 * Derives what can be shown or offered for a debt from records that are already decoded: flags
 * become ordered action lists, balances become suggested amounts, dates become a due state and
 * error codes become a few kinds. The functions do not call one another and keep no changing
 * state. Only dueState depends on something besides its arguments, namely today's date.
 */
#include "app/core/debts/domain/debt_logic.h"

#include "app/core/utils/baghdad_calendar.h"

#include <algorithm>
#include <utility>

DebtErrorKind classifyDebtError(const ApiException& error) {
    // Several codes may share one kind, but no code appears twice, so the order of the rows does
    // not affect the result.
    static const std::pair<const char*, DebtErrorKind> kCodes[] = {
        {"STALE_VERSION", DebtErrorKind::changed},
        {"DEBT_NOT_PENDING", DebtErrorKind::changed},
        {"ENTRY_NOT_PENDING", DebtErrorKind::changed},
        {"CHANGE_REQUEST_NOT_PENDING", DebtErrorKind::changed},
        {"DEBT_NOT_ACTIVE", DebtErrorKind::changed},
        {"CHANGE_REQUEST_FAILED", DebtErrorKind::changeFailed},
        {"TOO_MANY_REQUESTS", DebtErrorKind::rateLimited},
        {"DEBT_READ_ONLY", DebtErrorKind::readOnly},
        {"LENDING_LIMIT_REACHED", DebtErrorKind::limit},
        {"LENDING_LIMIT_REACHED_OTHER", DebtErrorKind::otherLimit},
        {"AMOUNT_EXCEEDS_REMAINING", DebtErrorKind::amountTooHigh},
        {"SCHEDULE_TOTAL_MISMATCH", DebtErrorKind::scheduleMismatch},
        {"SCHEDULE_OUTDATED", DebtErrorKind::scheduleOutdated},
        {"NOT_FRIENDS", DebtErrorKind::notFriends},
        {"USER_NOT_FOUND", DebtErrorKind::notFriends},
        {"NOT_FOUND", DebtErrorKind::notFound},
    };
    for (const auto& [code, kind] : kCodes)
        if (error.code() == QLatin1String(code)) return kind;
    return DebtErrorKind::other;
}

std::optional<Money> metaMoney(const ApiException& error, const QString& key) {
    const auto& meta = error.meta();
    if (!meta.is_object()) return std::nullopt;
    const auto it = meta.find(key.toStdString());
    if (it == meta.end() || !it->is_object()) return std::nullopt;
    // The path handed to the reader lets a decode error point at the exact spot, such as
    // "$.meta.remaining" for the key "remaining".
    return Money::fromJson(JsonReader(*it, QStringLiteral("$.meta.") + key));
}

PlanLimitInfo PlanLimitInfo::fromMeta(const nlohmann::ordered_json& meta) {
    const JsonReader r(meta, QStringLiteral("$.meta"));
    return PlanLimitInfo{r.optWhole("used"), r.optWhole("limit"), r.optText("plan")};
}

// The flags are independent, so several actions can come back together, in the order of these
// lines.
QList<DebtAction> allowedDebtActions(const std::optional<DebtPermissions>& p) {
    if (!p) return {};
    QList<DebtAction> out;
    if (p->canReject) out << DebtAction::reject;
    if (p->canAccept) out << DebtAction::accept;
    if (p->canCancel) out << DebtAction::cancel;
    if (p->canEditDirectly) out << DebtAction::edit;
    if (p->canAddCharge) out << DebtAction::addCharge;
    if (p->canAddPayment) out << DebtAction::recordPayment;
    return out;
}

QList<QuickDebtAction> quickDebtActions(const std::optional<DebtPermissions>& p,
                                        const std::optional<DebtPromise>& promise) {
    if (!p) return {};
    QList<QuickDebtAction> out;
    if (p->canReceiveByQr) out << QuickDebtAction::receiveByQr;
    if (p->canRemind) out << QuickDebtAction::remind;
    // Any existing promise hides this shortcut, whoever made it.
    if (p->canPromise && !promise) out << QuickDebtAction::promise;
    return out;
}

QList<AmountChip> receiveQrChips(const Debt& debt) {
    const Money& remaining = debt.balance.remaining;
    const qint64 left = remaining.amount;
    // A settled or overpaid debt gets no chips.
    if (left < 1) return {};
    QList<AmountChip> chips{{ReceiveQrChip::allLeft, remaining}};

    if (debt.type == DebtType::installment) {
        // The summary's next installment comes first, with what is still unpaid of it;
        // nextDueAmount steps in only when the summary or its next installment is absent.
        std::optional<Money> next;
        if (debt.installmentsSummary && debt.installmentsSummary->next)
            next = debt.installmentsSummary->next->remaining;
        else next = debt.nextDueAmount;
        // Strictly less than what is left: an equal amount would repeat the allLeft chip, and a
        // larger one would exceed the debt.
        if (next && next->amount > 0 && next->amount < left) chips << AmountChip{ReceiveQrChip::nextInstallment, *next};
    }

    // Halving rounds down, so 7 left offers 3, and 1 left gives 0 and no chip. With 1000 left and
    // a next installment of 500, the half is already taken and is not added again.
    const qint64 half = left / 2;
    const bool taken =
        std::any_of(chips.cbegin(), chips.cend(), [&](const AmountChip& c) { return c.money.amount == half; });
    if (half > 0 && !taken) chips << AmountChip{ReceiveQrChip::half, Money(half, remaining.currency)};
    return chips;
}

std::optional<fw::Instant> remindWaitUntil(const std::optional<DebtPermissions>& p, fw::Instant now) {
    if (!p || !p->remindAvailableAt || !(*p->remindAvailableAt > now)) return std::nullopt;
    return p->remindAvailableAt;
}

std::optional<DueState> dueState(const Debt& debt) {
    if (!debt.nextDueDate || debt.status != DebtStatus::active) return std::nullopt;
    // Negative once the due date has passed, 0 on the day itself.
    const qint64 days = daysBetween(baghdadToday(), *debt.nextDueDate);
    // The record's own flag wins over the local day count. Due three days ago gives -3 and so 3
    // days overdue; a flagged debt whose date is today or later still counts as 1 day.
    if (debt.isOverdue) return OverdueDays{days < 0 ? -days : 1};
    // A past date without the overdue flag also lands here and reads as due today.
    if (days <= 0) return DueToday{};
    if (days == 1) return DueTomorrow{};
    return DueInDays{days};
}
