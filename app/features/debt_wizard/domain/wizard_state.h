#pragma once
// The debt wizard's state with its rules (steps, what blocks a step, what is wrong with the amount or the
// rows, whether leaving loses input), the new-debt request it becomes, and the key of a wizard's controller.
#include "app/core/debts/domain/new_debt.h"
#include "app/core/records/debt_models.h"

#include <compare>
#include <variant>

enum class WizardMode { create, edit, reschedule };
enum class WizardStep { type, friend_, amount, dates, review };
enum class AmountIssue { missing, zero, tooLarge };

struct ScheduleMissing {
    bool operator==(const ScheduleMissing&) const = default;
};
struct ScheduleDateOrder {
    qsizetype index = 0;
    bool operator==(const ScheduleDateOrder&) const = default;
};
struct ScheduleZeroAmount {
    qsizetype index = 0;
    bool operator==(const ScheduleZeroAmount&) const = default;
};
struct ScheduleSumMismatch {
    bool operator==(const ScheduleSumMismatch&) const = default;
};
using ScheduleIssue = std::variant<ScheduleMissing, ScheduleDateOrder, ScheduleZeroAmount, ScheduleSumMismatch>;

inline constexpr qint64 kMaxInstallments = 120;

struct WizardState {
    WizardMode mode = WizardMode::create;
    bool touched = false;
    WizardStep step = WizardStep::type;
    std::optional<DebtType> type;
    // An invited person is a PublicUser with isInvited set and the typed label as name.
    std::optional<PublicUser> friend_;
    bool friendPreset = false;
    Currency currency = Currency::iqd;
    QString amountText;
    QString title;
    QString note;
    std::optional<QDate> dueDate;
    QString downText;
    qint64 count = 6;
    Frequency frequency = Frequency::monthly;
    std::optional<QDate> firstDueDate;
    std::optional<qint64> salaryDay;
    std::optional<qint64> roundTo;
    std::optional<QList<ScheduleItem>> schedule;
    bool scheduleStale = false;
    std::optional<Money> serverDifference;

    bool operator==(const WizardState&) const = default;

    QList<WizardStep> steps() const;
    qsizetype stepIndex() const { return steps().indexOf(step); }
    bool isFirstStep() const { return stepIndex() < 1; }
    std::optional<qint64> amountMinor() const;
    std::optional<qint64> downMinor() const;
    qint64 financed() const;
    qint64 allocated() const;
    std::optional<AmountIssue> amountIssue() const;
    bool downInvalid() const;
    bool titleValid() const;
    bool noteValid() const;
    bool canContinue(WizardStep step, const QDate& today) const;
    bool canGenerate() const;
    std::optional<ScheduleIssue> scheduleIssue(const QDate& today) const;
    bool isDirty() const;
    // Throws std::logic_error without a type or a friend.
    NewDebt toRequest(const std::optional<QStringList>& attachmentIds = std::nullopt) const;
};

// The key of a wizard's controller: equal, hashed and ordered by the mode, the friend's id and the debt's id.
struct WizardArgs {
    WizardMode mode = WizardMode::create;
    std::optional<PublicUser> friend_;
    std::optional<Debt> debt;

    std::optional<qint64> friendId() const { return friend_ ? std::optional(friend_->id) : std::nullopt; }
    std::optional<QString> debtId() const { return debt ? std::optional(debt->id) : std::nullopt; }

    bool operator==(const WizardArgs& other) const {
        return mode == other.mode && friendId() == other.friendId() && debtId() == other.debtId();
    }
    std::strong_ordering operator<=>(const WizardArgs& other) const;
    friend size_t qHash(const WizardArgs& a, size_t seed = 0) noexcept {
        return qHashMulti(seed, int(a.mode), a.friendId().has_value(), a.friendId().value_or(0), a.debtId().has_value(),
                          a.debtId().value_or(QString()));
    }
};
