/*
 * Turns a debt into the sentence, glyphs, colours and chips that screens show for it.
 * debtDirection settles who owes whom, and the sentence and the icon both branch on its answer,
 * while the chips come from an ordered chain of tests on status and flags. Chip styles and kind
 * names sit in two arrays read by the enum's integer value, so both must keep the enum's order.
 * Texts come from the catalog passed in and colours from the theme passed in, so nothing is
 * remembered between calls.
 */
#include "app/core/debts/qml/widgets/debt_style.h"

#include "app/core/debts/domain/debt_logic.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/l10n/generated/l10n_home_texts.h"
#include "app/core/l10n/generated/l10n_reports_texts.h"
#include "app/core/l10n/numerals.h"
#include "app/core/money/amount_words.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"

namespace {

using K = DebtStatusKind;

// In the kinds' declared order.
const DebtChipStyle kChips[] = {
    {K::notJoined, "statusNotJoined", ChipTone::warning, Icon::AccountPlusOutline},
    {K::neverJoined, "statusNeverJoined", ChipTone::neutral, Icon::AccountMinusOutline},
    {K::waiting, "badgePending", ChipTone::warning, Icon::TimerSand},
    {K::yourTurn, "statusYourTurn", ChipTone::warning, Icon::AlertDecagramOutline},
    {K::overdue, "badgeOverdue", ChipTone::danger, Icon::AlertOutline},
    {K::missed, "statusMissed", ChipTone::danger, Icon::AlertCircleOutline},
    {K::settled, "statusSettled", ChipTone::success, Icon::Check},
    {K::viewOnly, "statusReadOnly", ChipTone::neutral, Icon::EyeOutline},
    {K::rejected, "badgeRejected", ChipTone::neutral, Icon::CloseCircleOutline},
    {K::cancelled, "badgeCancelled", ChipTone::neutral, Icon::Cancel},
    {K::deleted, "badgeDeleted", ChipTone::neutral, Icon::DeleteOutline},
    {K::waitingToSend, "outboxWaitingChip", ChipTone::warning, Icon::ClockOutline},
    {K::notSent, "outboxNotSentChip", ChipTone::danger, Icon::AlertOutline},
};

// Read by int(kind) when naming a kind and when parsing a name. A kind inserted in the middle of
// the enum shifts every later name unless it is added here at the same position.
const char* const kKindNames[] = {"notJoined", "neverJoined",   "waiting",  "yourTurn", "overdue",
                                  "missed",    "settled",       "viewOnly", "rejected", "cancelled",
                                  "deleted",   "waitingToSend", "notSent"};

// Both totals must be zero. A debt with 50 lent and 50 repaid is also level, but it has a history,
// and this tells the two apart.
bool nothingRecorded(const Debt& debt) {
    return debt.balance.totalLent.amount == 0 && debt.balance.totalRepaid.amount == 0;
}

// A scheme may leave the variant colour unset, so the plain text colour steps in for an invalid
// one.
QColor mutedOnSurface(const ColorScheme& scheme) {
    return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

}  // namespace

// The index is not range checked: kind must be one of the declared values.
QString nameOf(DebtStatusKind kind) { return QString::fromLatin1(kKindNames[int(kind)]); }

// Searches the table nameOf reads, so a name from nameOf parses back to the same kind. The match
// is case-sensitive, and an unknown or empty name gives nullopt.
std::optional<DebtStatusKind> debtStatusKindFromName(const QString& name) {
    for (DebtStatusKind kind : kDebtStatusKinds)
        if (name == QLatin1String(kKindNames[int(kind)])) return kind;
    return std::nullopt;
}

QString nameOf(ChipTone tone) {
    switch (tone) {
    case ChipTone::neutral: return QStringLiteral("neutral");
    case ChipTone::success: return QStringLiteral("success");
    case ChipTone::warning: return QStringLiteral("warning");
    case ChipTone::danger: return QStringLiteral("danger");
    }
    return {};
}

// The row is picked by position, not by its kind field. The reference points into a static table,
// so it stays valid after the call.
const DebtChipStyle& chipStyleOf(DebtStatusKind kind) { return kChips[int(kind)]; }

// The catalog's texts are member functions, so each kind needs its own call here. The member
// called must stay the one named by the key in kChips, or QML and C++ would label the same chip
// differently. Note that deleted takes its text from the reports texts and the other kinds from
// the home texts.
QString chipLabel(const AppLocalizations& l10n, DebtStatusKind kind) {
    switch (kind) {
    case K::notJoined: return l10n.homeTexts().statusNotJoined();
    case K::neverJoined: return l10n.homeTexts().statusNeverJoined();
    case K::waiting: return l10n.homeTexts().badgePending();
    case K::yourTurn: return l10n.homeTexts().statusYourTurn();
    case K::overdue: return l10n.homeTexts().badgeOverdue();
    case K::missed: return l10n.homeTexts().statusMissed();
    case K::settled: return l10n.homeTexts().statusSettled();
    case K::viewOnly: return l10n.homeTexts().statusReadOnly();
    case K::rejected: return l10n.homeTexts().badgeRejected();
    case K::cancelled: return l10n.homeTexts().badgeCancelled();
    case K::deleted: return l10n.reportsTexts().badgeDeleted();
    case K::waitingToSend: return l10n.homeTexts().outboxWaitingChip();
    case K::notSent: return l10n.homeTexts().outboxNotSentChip();
    }
    return {};
}

ToneColors toneColors(const ThemeData& theme, ChipTone tone) {
    const KivoraColors& k = theme.colors;
    const ColorScheme& s = theme.scheme;
    switch (tone) {
    case ChipTone::success: return {k.onPositiveContainer, k.positiveContainer};
    case ChipTone::warning: return {k.onWarningContainer, k.warningContainer};
    case ChipTone::danger: return {k.onNegativeContainer, k.negativeContainer};
    // Neutral leaves the switch to be built from the general scheme colours below.
    case ChipTone::neutral: break;
    }
    // Each half falls back on its own, so a scheme missing only one of the two colours still keeps
    // the other.
    return {mutedOnSurface(s), s.surfaceContainerHigh.isValid() ? s.surfaceContainerHigh : s.surface};
}

BalanceDirection debtDirection(const Debt& debt) {
    if (debt.status == DebtStatus::active || debt.status == DebtStatus::settled) return debt.balance.direction;
    if (debt.type == DebtType::open) return BalanceDirection::settledUp;
    return debt.myRole == DebtRole::lender ? BalanceDirection::theyOweMe : BalanceDirection::iOweThem;
}

QString debtDirectionSentence(const AppLocalizations& l10n, const Debt& debt) {
    // The name may run in the opposite writing direction to the sentence, so it is isolated to
    // keep the two from reordering each other.
    const QString name = isolate(debt.otherParty.name);
    const BalanceDirection direction = debtDirection(debt);
    const bool pending = debt.status == DebtStatus::pending;
    // Open debts need their own wording in two cases. A pending one has the direction settledUp,
    // so without this branch the switch below would say that all is paid back.
    if (debt.type == DebtType::open) {
        if (pending)
            return debt.createdByMe ? l10n.homeTexts().openPendingSent(name) : l10n.homeTexts().openPendingInvite(name);
        // With no totals the text says there are no entries; with 50 lent and 50 repaid it says
        // the two are square. Rejected, cancelled and deleted open debts land here too, since
        // debtDirection gives settledUp for them.
        if (direction == BalanceDirection::settledUp)
            return nothingRecorded(debt) ? l10n.homeTexts().openNoEntries() : l10n.homeTexts().openSquare();
    }
    switch (direction) {
    case BalanceDirection::theyOweMe:
        return pending ? l10n.frameTexts().willOweYou(name) : l10n.reportsTexts().owesYou(name);
    case BalanceDirection::iOweThem:
        return pending ? l10n.frameTexts().youWillOwe(name) : l10n.reportsTexts().youOwe(name);
    case BalanceDirection::settledUp: break;
    }
    // Only one-time and installment debts get here with settledUp, because level open debts have
    // already returned.
    return l10n.homeTexts().allPaidBack();
}

char32_t debtDirectionIcon(const Debt& debt) {
    switch (debtDirection(debt)) {
    case BalanceDirection::theyOweMe: return Icon::ArrowBottomLeftThick;
    case BalanceDirection::iOweThem: return Icon::ArrowTopRightThick;
    case BalanceDirection::settledUp: break;
    }
    // Pending is tested before the next line because a pending open debt with zero totals matches
    // both, and the hourglass has to win. Pending debts of the other types have already returned
    // an arrow, as their direction comes from the role.
    if (debt.status == DebtStatus::pending) return Icon::TimerSand;
    if (debt.type == DebtType::open && nothingRecorded(debt)) return Icon::ClockOutline;
    return Icon::Check;
}

QColor balanceColor(const ThemeData& theme, BalanceDirection direction) {
    switch (direction) {
    case BalanceDirection::theyOweMe: return theme.colors.positive;
    case BalanceDirection::iOweThem: return theme.colors.negative;
    case BalanceDirection::settledUp: break;
    }
    return mutedOnSurface(theme.scheme);
}

// Only an active debt is coloured by direction, and for that status debtDirection returns this
// same balance direction, so colour and arrow agree. A pending one-time debt still gets its arrow,
// but in the plain text colour.
QColor debtDirectionColor(const ThemeData& theme, const Debt& debt) {
    if (debt.status != DebtStatus::active) return theme.scheme.onSurface;
    return balanceColor(theme, debt.balance.direction);
}

// The chain adds at most one main kind, and its order decides which. The narrower cases come
// first: awaiting a join before plain pending, never joined before plain cancelled. Overdue comes
// before missed, so a debt with both flags shows overdue alone, and an active debt with neither
// adds nothing. The two outbox kinds, waitingToSend and notSent, are not produced here.
QList<DebtStatusKind> debtStatusKinds(const Debt& debt) {
    QList<DebtStatusKind> kinds;
    const DebtStatus status = debt.status;
    if (status == DebtStatus::pending && debt.awaitingJoin) kinds << K::notJoined;
    else if (status == DebtStatus::cancelled && debt.invitation &&
             debt.invitation->state == InvitationState::neverJoined)
        kinds << K::neverJoined;
    else if (status == DebtStatus::pending) kinds << (debt.createdByMe ? K::waiting : K::yourTurn);
    else if (status == DebtStatus::settled) kinds << K::settled;
    else if (status == DebtStatus::rejected) kinds << K::rejected;
    else if (status == DebtStatus::cancelled) kinds << K::cancelled;
    else if (status == DebtStatus::deleted) kinds << K::deleted;
    else if (debt.isOverdue) kinds << K::overdue;
    else if (debt.hasMissedInstallments) kinds << K::missed;

    // This chip is added beside the main one: an active, overdue debt that is read-only because of
    // notFriends gives overdue, then viewOnly. Reasons other than the two tested below add no
    // chip.
    if (status == DebtStatus::active && debt.permissions && debt.permissions->readOnlyReason) {
        const ReadOnlyReason reason = *debt.permissions->readOnlyReason;
        if (reason == ReadOnlyReason::notFriends || reason == ReadOnlyReason::counterpartyDeleted) kinds << K::viewOnly;
    }
    return kinds;
}

// The returned key must name the same catalog member that labelOf calls for that type.
const char* DebtTypeStyle::labelKeyOf(DebtType type) {
    switch (type) {
    case DebtType::oneTime: return "typeOneTime";
    case DebtType::open: return "typeOpen";
    case DebtType::installment: return "typeInstallment";
    }
    return "";
}

QString DebtTypeStyle::labelOf(const AppLocalizations& l10n, DebtType type) {
    switch (type) {
    case DebtType::oneTime: return l10n.homeTexts().typeOneTime();
    case DebtType::open: return l10n.homeTexts().typeOpen();
    case DebtType::installment: return l10n.homeTexts().typeInstallment();
    }
    return {};
}

char32_t DebtTypeStyle::iconOf(DebtType type) {
    switch (type) {
    case DebtType::oneTime: return Icon::HandCoinOutline;
    case DebtType::open: return Icon::BookAccountOutline;
    case DebtType::installment: return Icon::CalendarMonth;
    }
    return 0;
}

TypeColors DebtTypeStyle::colorsOf(const ThemeData& theme, DebtType type) {
    switch (type) {
    case DebtType::oneTime: return theme.colors.oneTime;
    case DebtType::open: return theme.colors.open;
    case DebtType::installment: return theme.colors.installment;
    }
    return {};
}

// The braces fill icon, label and colors by position, so the order here must follow the order of
// the struct's members.
DebtTypeStyle DebtTypeStyle::of(const ThemeData& theme, const AppLocalizations& l10n, DebtType type) {
    return {iconOf(type), labelOf(l10n, type), colorsOf(theme, type)};
}

// Fades the type's accent out in three steps. In a light theme the opacity goes 0.11, then 0.11 *
// 0.35 = 0.0385, then 0; in a dark one 0.16, 0.056, 0. DebtStyleQml repeats the positions in
// glowStops and the starting opacity in glowAlpha, so a change here has to be made there as well.
QList<GlowStop> typeGlow(const ThemeData& theme, DebtType type) {
    const double a = theme.isDark() ? 0.16 : 0.11;
    const QColor main = DebtTypeStyle::colorsOf(theme, type).accent;
    auto with = [&](double alpha) {
        QColor c = main;
        c.setAlphaF(float(alpha));
        return c;
    };
    return {{0.0, with(a)}, {0.18, with(a * 0.35)}, {0.38, with(0)}};
}

std::optional<QString> debtWhenLabel(const AppLocalizations& l10n, const Debt& debt) {
    const std::optional<DueState> state = dueState(debt);
    if (!state) return std::nullopt;
    // One overload for each due state. std::visit needs them all, so a new state does not compile
    // until it has a text here.
    struct Visit {
        const AppLocalizations& l10n;
        QString operator()(const OverdueDays& s) const { return l10n.homeTexts().overdueDays(int(s.days)); }
        QString operator()(const DueToday&) const { return l10n.homeTexts().dueToday(); }
        QString operator()(const DueTomorrow&) const { return l10n.homeTexts().dueTomorrow(); }
        QString operator()(const DueInDays& s) const { return l10n.homeTexts().dueInDays(int(s.days)); }
    };
    return std::visit(Visit{l10n}, *state);
}

// English shows both amounts in the same display form. In other languages the paid amount goes in
// as a plain formatted number, isolated left to right so that its digits and separators keep their
// order inside right-to-left text, and the total goes through spokenMoney.
QString paidBackCaption(const AppLocalizations& l10n, AppLanguage language, const Money& paid, const Money& total) {
    if (language == AppLanguage::en)
        return l10n.frameTexts().paidOfTotal(paid.display(language), total.display(language));
    return l10n.frameTexts().paidOfTotal(displayDigits(isolateLtr(paid.formatNumber())),
                                         spokenMoney(l10n, total, language));
}
