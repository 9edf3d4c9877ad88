/*
 * Answers every question about the wizard from the raw fields, caching nothing: texts are parsed
 * again on each call and the step list follows from mode and type. canContinue joins the checks;
 * its dates step rests on scheduleIssue for installments, and review asks the other steps again.
 * toRequest builds the debt request from the same fields but does not repeat those checks.
 */
#include "app/features/debt_wizard/domain/wizard_state.h"

#include "app/core/money/amount_input.h"
#include "app/core/utils/baghdad_calendar.h"
#include "app/core/utils/saturating.h"

#include <stdexcept>

namespace {
// Counts code points, not UTF-16 units: an emoji that takes two units in a QString counts as one.
qsizetype characters(const QString& text) { return text.toUcs4().size(); }

qint64 largestAmount(Currency currency) { return currency == Currency::iqd ? 10'000'000'000LL : 1'000'000'000LL; }
}  // namespace

QList<WizardStep> WizardState::steps() const {
    // A type not chosen yet also counts as dated, so the dates step is listed until the type is
    // open.
    const bool dated = type != DebtType::open;
    switch (mode) {
    case WizardMode::create: {
        QList<WizardStep> out{WizardStep::type};
        if (!friendPreset) out << WizardStep::friend_;
        out << WizardStep::amount;
        if (dated) out << WizardStep::dates;
        out << WizardStep::review;
        return out;
    }
    case WizardMode::edit: {
        QList<WizardStep> out{WizardStep::amount};
        if (dated) out << WizardStep::dates;
        out << WizardStep::review;
        return out;
    }
    case WizardMode::reschedule: return {WizardStep::dates};
    }
    return {};
}

std::optional<qint64> WizardState::amountMinor() const { return AmountInput::parse(amountText, currency); }

// Blank text means no down payment and gives 0; unreadable text gives nothing, which downInvalid
// reports.
std::optional<qint64> WizardState::downMinor() const {
    if (downText.trimmed().isEmpty()) return 0;
    return AmountInput::parse(downText, currency);
}

// The part the rows must cover: 1,000 with 200 down leaves 800. Unreadable texts count as 0, and a
// down payment above the amount makes it negative.
qint64 WizardState::financed() const {
    const qint64 amount = amountMinor().value_or(0);
    const auto down = downMinor();
    return down ? amount - *down : amount;
}

qint64 WizardState::allocated() const {
    if (!schedule) return 0;
    // Saturating, so that very large row amounts cannot overflow the sum.
    return sumSaturating(*schedule, [](const ScheduleItem& row) { return row.amount; });
}

std::optional<AmountIssue> WizardState::amountIssue() const {
    // An open debt needs no amount.
    if (type == DebtType::open) return std::nullopt;
    const auto amount = amountText.trimmed().isEmpty() ? std::nullopt : amountMinor();
    if (!amount) return AmountIssue::missing;
    if (*amount < 1) return AmountIssue::zero;
    if (*amount > largestAmount(currency)) return AmountIssue::tooLarge;
    return std::nullopt;
}

bool WizardState::downInvalid() const {
    const auto down = downMinor();
    if (!down) return true;
    // It must stay below the amount: of 500, 499 passes and 500 does not. Zero passes even while
    // the amount is missing.
    return *down >= 1 && *down >= amountMinor().value_or(0);
}

bool WizardState::titleValid() const {
    const QString t = title.trimmed();
    return !t.isEmpty() && characters(t) <= 100;
}

bool WizardState::noteValid() const { return characters(note.trimmed()) <= 1000; }

bool WizardState::canContinue(WizardStep s, const QDate& today) const {
    switch (s) {
    case WizardStep::type: return type.has_value();
    case WizardStep::friend_: return friend_.has_value();
    case WizardStep::amount: return !amountIssue() && titleValid() && noteValid();
    case WizardStep::dates:
        // Today itself is allowed.
        if (type == DebtType::oneTime) return dueDate && daysBetween(today, *dueDate) >= 0;
        if (type == DebtType::installment) return !downInvalid() && !scheduleIssue(today);
        return true;
    case WizardStep::review:
        // Review is skipped in its own check, which would otherwise call itself without end.
        for (WizardStep other : steps())
            if (other != WizardStep::review && !canContinue(other, today)) return false;
        return true;
    }
    return false;
}

bool WizardState::canGenerate() const {
    return !amountIssue() && !downInvalid() && count >= 1 && count <= kMaxInstallments && firstDueDate.has_value();
}

// Reports the first problem only, in the order missing, dates, zero amounts, sum; the index names
// the row at fault.
std::optional<ScheduleIssue> WizardState::scheduleIssue(const QDate& today) const {
    if (!schedule || schedule->isEmpty() || scheduleStale) return ScheduleMissing{};
    const auto& rows = *schedule;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The first row may fall today, each later one at least a day after the row before. With 1
        // May, 1 June, 1 June the result is index 2.
        const bool outOfOrder =
            i == 0 ? daysBetween(today, rows[0].dueDate) < 0 : daysBetween(rows[i - 1].dueDate, rows[i].dueDate) < 1;
        if (outOfOrder) return ScheduleDateOrder{i};
    }
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].amount < 1) return ScheduleZeroAmount{i};
    if (financed() != allocated()) return ScheduleSumMismatch{};
    return std::nullopt;
}

bool WizardState::isDirty() const {
    if (mode != WizardMode::create) return touched;
    // A creation is judged by its content instead of touched, so text typed and deleted again
    // loses nothing; a preset friend does not count.
    return type.has_value() || (friend_ && !friendPreset) || !amountText.isEmpty() || !title.trimmed().isEmpty() ||
           !note.trimmed().isEmpty();
}

NewDebt WizardState::toRequest(const std::optional<QStringList>& attachmentIds) const {
    if (!type || !friend_) throw std::logic_error("WizardState::toRequest without a type or a friend");
    NewDebt out;
    out.type = *type;
    // An invited person is sent by label instead of by id.
    if (friend_->isInvited) out.inviteeLabel = friend_->name;
    else out.counterpartyId = friend_->id;
    out.currency = currency;
    out.title = title;
    out.note = note;
    if (*type == DebtType::oneTime) {
        out.amount = amountMinor();
        out.dueDate = dueDate;
    } else if (*type == DebtType::installment) {
        // The full amount, down payment included; the rows add up to the rest.
        out.total = amountMinor();
        out.downPayment = downMinor();
        out.schedule = schedule;
    }
    out.attachmentIds = attachmentIds;
    return out;
}

// Compares the same three parts as operator==, so equal keys also order as equal; a key without a
// debt comes before one with a debt.
std::strong_ordering WizardArgs::operator<=>(const WizardArgs& other) const {
    if (auto c = int(mode) <=> int(other.mode); c != 0) return c;
    if (auto c = friendId() <=> other.friendId(); c != 0) return c;
    const auto a = debtId(), b = other.debtId();
    if (auto c = a.has_value() <=> b.has_value(); c != 0) return c;
    if (!a) return std::strong_ordering::equal;
    return QString::compare(*a, *b) <=> 0;
}
