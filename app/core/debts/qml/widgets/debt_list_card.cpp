/*
 * Turns one debt into the values a list card shows. The amount and the progress are each worked
 * out by one function from the debt's status and type, and the role functions spread those results
 * over list-model roles. A model can ask for one role at a time through debtRowData, or take the
 * whole set from debtRowValues, which also packs the set into a DebtRow. The two call each other,
 * and the entry role is the one place where that needs care. Nothing is cached between calls
 * except the list of roles.
 */
#include "app/core/debts/qml/widgets/debt_list_card.h"

#include "app/core/debts/domain/debt_logic.h"
#include "app/core/debts/qml/widgets/debt_row.h"
#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/debts/qml/widgets/debt_style_qml.h"
#include "app/core/l10n/date_l10n.h"
#include "app/core/l10n/generated/l10n_frame_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/theme/theme_controller.h"

// Picks the one amount the card shows; nullopt means the card has none. For a one-time debt of
// 50000 with 20000 remaining, an active status gives 20000 with `left` set, while a settled one
// gives 50000 without it.
std::optional<DebtCardAmount> debtCardAmount(const Debt& debt) {
    switch (debt.status) {
    case DebtStatus::active:
        if (debt.type == DebtType::open) {
            // An open debt shows its remaining balance without the "left" wording, and no amount
            // at all once the balance is even.
            if (debt.balance.direction == BalanceDirection::settledUp) return std::nullopt;
            return DebtCardAmount{debt.balance.remaining, false};
        }
        return DebtCardAmount{debt.balance.remaining, true};
    // A settled debt shows what it was about rather than what remains. Without a principal, the
    // total lent stands in.
    case DebtStatus::settled: return DebtCardAmount{debt.principal.value_or(debt.balance.totalLent), false};
    case DebtStatus::pending:
    case DebtStatus::rejected:
    case DebtStatus::cancelled:
    case DebtStatus::deleted:
        // These statuses show only the agreed principal and never fall back to the balance, so a
        // debt without a principal gets no amount.
        if (!debt.principal) return std::nullopt;
        return DebtCardAmount{*debt.principal, false};
    }
    // Reached only if the status holds a value outside the cases above.
    return std::nullopt;
}

// Only active and settled debts have progress. The result can still be nullopt for an active debt,
// when debt.progress() has no value.
std::optional<DebtCardProgress> debtCardProgress(const AppLocalizations& l10n, const Debt& debt) {
    if (debt.status != DebtStatus::active && debt.status != DebtStatus::settled) return std::nullopt;
    // A settled debt counts as fully paid whatever its balance says, so its bar is full even where
    // debt.progress() would give less or nothing.
    const std::optional<double> value =
        debt.status == DebtStatus::settled ? std::optional<double>(1.0) : debt.progress();
    if (!value) return std::nullopt;
    // Instalment debts are captioned by instalments paid out of the total, but the bar value still
    // comes from above, so the two need not be the same fraction. Without a summary they fall
    // through to the money caption.
    if (debt.type == DebtType::installment && debt.installmentsSummary) {
        const auto& s = *debt.installmentsSummary;
        return DebtCardProgress{*value, l10n.frameTexts().installmentsPaid(int(s.paidCount), int(s.totalCount))};
    }
    // The caption measures repayment against the principal, or against the total lent where there
    // is none, the same fallback debtCardAmount uses for settled debts.
    const Money total = debt.principal.value_or(debt.balance.totalLent);
    const AppLanguage language = appLanguageFromCode(l10n.localeName());
    return DebtCardProgress{*value, paidBackCaption(l10n, language, debt.balance.totalRepaid, total)};
}

// Settled debts are muted too, although they still show an amount and a full progress bar.
bool debtCardMuted(const Debt& debt) { return debt.status != DebtStatus::pending && debt.status != DebtStatus::active; }

// The names QML delegates bind to. The keys also drive debtRowValues, so a role left out here is
// missing from its result, and the matching DebtRow field keeps its default.
QHash<int, QByteArray> debtRowRoles() {
    return {{DebtIdRole, "debtId"},
            {DebtRecordRole, "debt"},
            {MutedRole, "muted"},
            {HasAmountRole, "hasAmount"},
            {AmountRole, "amount"},
            {CurrencyRole, "currency"},
            {AmountLeftRole, "amountLeft"},
            {HasProgressRole, "hasProgress"},
            {ProgressRole, "progress"},
            {CaptionRole, "caption"},
            {WhenOverdueRole, "whenOverdue"},
            {CanReceiveByQrRole, "canReceiveByQr"},
            {PersonNameRole, "personName"},
            {PersonAvatarRole, "personAvatar"},
            {PersonBusinessRole, "personBusiness"},
            {DeletionDaysRole, "deletionDays"},
            {HasPrincipalRole, "hasPrincipal"},
            {PrincipalRole, "principal"},
            {RemainingRole, "remaining"},
            {DueTextRole, "dueText"},
            {OverdueRole, "overdue"},
            {TitleRole, "title"},
            {ReferenceRole, "reference"},
            {CardTypeRole, "cardType"},
            {CardTypeLabelRole, "cardTypeLabel"},
            {SentenceRole, "sentence"},
            {DirectionGlyphRole, "directionGlyph"},
            {DirectionColorRole, "directionColor"},
            {StatusKindsRole, "statusKinds"},
            {WhenLabelRole, "whenLabel"},
            {CardNameRole, "cardName"},
            {EntryRole, "entry"}};
}

namespace {

QStringList statusKindNames(const Debt& debt) {
    QStringList names;
    for (DebtStatusKind kind : debtStatusKinds(debt)) names << nameOf(kind);
    return names;
}

}  // namespace

// Computes a single role from scratch. Optional values are flattened to a plain default (0.0,
// false or an empty string), so a reader needs the matching "has" role to tell a real zero from no
// value. An unknown role gives an invalid QVariant.
QVariant debtRowData(const AppLocalizations& l10n, const Debt& debt, int role) {
    switch (role) {
    case DebtIdRole: return debt.id;
    case DebtRecordRole: return QVariant::fromValue(debt);
    case MutedRole: return debtCardMuted(debt);
    case HasAmountRole: return debtCardAmount(debt).has_value();
    case AmountRole: {
        const auto a = debtCardAmount(debt);
        return a ? double(a->money.amount) : 0.0;
    }
    case CurrencyRole: return debt.currency.code();
    case AmountLeftRole: {
        const auto a = debtCardAmount(debt);
        return a && a->left;
    }
    case HasProgressRole: return debtCardProgress(l10n, debt).has_value();
    case ProgressRole: {
        const auto p = debtCardProgress(l10n, debt);
        return p ? p->value : 0.0;
    }
    case CaptionRole: {
        const auto p = debtCardProgress(l10n, debt);
        return p ? p->caption : QString();
    }
    // Taken from the computed due state, whereas OverdueRole passes on the debt's own flag; the
    // two have different sources and are not interchangeable.
    case WhenOverdueRole: {
        const auto due = dueState(debt);
        return due && std::holds_alternative<OverdueDays>(*due);
    }
    case CanReceiveByQrRole: return debt.canReceiveByQr;
    case PersonNameRole: return debt.otherParty.name;
    case PersonAvatarRole: return debt.otherParty.avatarUrl.value_or(QString());
    case PersonBusinessRole: return debt.otherParty.isBusiness();
    case DeletionDaysRole:
        // A party already deleted gives -1 even if a day count is still set. Zero days left stays
        // 0, so test for a negative value, not for zero.
        return !debt.otherParty.isDeleted && debt.otherParty.deletionDaysLeft ? int(*debt.otherParty.deletionDaysLeft)
                                                                              : -1;
    case HasPrincipalRole: return debt.principal.has_value();
    case PrincipalRole: return debt.principal ? double(debt.principal->amount) : 0.0;
    case RemainingRole: return double(debt.balance.remaining.amount);
    case DueTextRole: return debt.nextDueDate ? DateL10n::fullDate(*debt.nextDueDate) : QString();
    case OverdueRole: return debt.isOverdue;
    case TitleRole: return debt.title;
    case ReferenceRole: return debt.reference;
    // The enum's value is the index into the name table, so the order of DebtType and of
    // kDebtTypeNames must match.
    case CardTypeRole: return QString::fromLatin1(kDebtTypeNames[int(debt.type)]);
    case CardTypeLabelRole: return DebtTypeStyle::labelOf(l10n, debt.type);
    case SentenceRole: return debtDirectionSentence(l10n, debt);
    case DirectionGlyphRole: return Icon::text(debtDirectionIcon(debt));
    // The theme is read at the moment of the call, so a colour stored in a row's values stays as
    // it was after a theme change until the values are built again.
    case DirectionColorRole: return debtDirectionColor(ThemeController::instance().current(), debt);
    case StatusKindsRole: return statusKindNames(debt);
    case WhenLabelRole: return debtWhenLabel(l10n, debt).value_or(QString());
    case CardNameRole:
        return DebtTypeStyle::labelOf(l10n, debt.type) + QStringLiteral(", ") + debtDirectionSentence(l10n, debt);
    // debtRowValues must not ask this function for EntryRole in turn, or the two would recurse
    // without end.
    case EntryRole: return QVariant::fromValue(DebtRow::of(debtRowValues(l10n, debt)));
    }
    return {};
}

QHash<int, QVariant> debtRowValues(const AppLocalizations& l10n, const Debt& debt) {
    // Built once, on the first call. The order of hash keys is unspecified, which is fine because
    // no role in the loop depends on another.
    static const QList<int> roles = debtRowRoles().keys();
    QHash<int, QVariant> values;
    values.reserve(roles.size());
    const auto amount = debtCardAmount(debt);
    const auto progress = debtCardProgress(l10n, debt);
    for (int role : roles) {
        switch (role) {
        case HasAmountRole: values.insert(role, amount.has_value()); break;
        case AmountRole: values.insert(role, amount ? double(amount->money.amount) : 0.0); break;
        case AmountLeftRole: values.insert(role, amount && amount->left); break;
        case HasProgressRole: values.insert(role, progress.has_value()); break;
        case ProgressRole: values.insert(role, progress ? progress->value : 0.0); break;
        case CaptionRole: values.insert(role, progress ? progress->caption : QString()); break;
        // Skipped here because the entry is made from the other values, and because the default
        // branch would lead back into this function through debtRowData.
        case EntryRole: break;
        default: values.insert(role, debtRowData(l10n, debt, role));
        }
    }
    // Has to come after the loop: DebtRow::of copies what the hash holds now, and a role inserted
    // later would not reach the entry.
    values.insert(EntryRole, QVariant::fromValue(DebtRow::of(values)));
    return values;
}
