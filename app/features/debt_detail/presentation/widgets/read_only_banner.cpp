/*
 * Works out in two steps what to tell the user about a debt that is read-only. readOnlyKind
 * reduces the reason, and for a closed debt its status, to one kind; readOnlyTexts asks it first
 * and then picks the localized title, body, tone flag and glyph for that kind. No kind means no
 * texts, so both functions answer nullopt for the same debts.
 */
#include "app/features/debt_detail/presentation/widgets/read_only_banner.h"

#include "app/core/debts/qml/widgets/debt_style.h"
#include "app/core/l10n/generated/l10n_detail_texts.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"

std::optional<ReadOnlyKind> readOnlyKind(const Debt& debt) {
    // Both the permissions and the reason within them are optional. The order matters: the reason
    // is looked at only once the permissions are known to exist.
    if (!debt.permissions || !debt.permissions->readOnlyReason) return std::nullopt;
    switch (*debt.permissions->readOnlyReason) {
    case ReadOnlyReason::notFriends: return ReadOnlyKind::notFriends;
    case ReadOnlyReason::counterpartyDeleted: return ReadOnlyKind::counterpartyDeleted;
    case ReadOnlyReason::debtDeleted: return ReadOnlyKind::deleted;
    case ReadOnlyReason::debtArchived: return ReadOnlyKind::archived;
    // This reason alone does not tell how the debt ended, so the status decides: closed with
    // status rejected gives rejected, while a status not named below counts as settled. The
    // deleted kind can therefore come from here or from debtDeleted.
    case ReadOnlyReason::debtClosed:
        switch (debt.status) {
        case DebtStatus::cancelled: return ReadOnlyKind::cancelled;
        case DebtStatus::rejected: return ReadOnlyKind::rejected;
        case DebtStatus::deleted: return ReadOnlyKind::deleted;
        default: return ReadOnlyKind::settled;
        }
    }
    return std::nullopt;
}

std::optional<ReadOnlyTexts> readOnlyTexts(const AppLocalizations& l10n, const Debt& debt) {
    const auto kind = readOnlyKind(debt);
    if (!kind) return std::nullopt;
    // Isolated so that a name written in the other text direction does not reorder the sentence
    // around it.
    const QString name = isolate(debt.otherParty.name);
    switch (*kind) {
    case ReadOnlyKind::notFriends:
        return ReadOnlyTexts{l10n.detailTexts().readOnlyNotFriendsTitle(),
                             l10n.detailTexts().readOnlyNotFriendsBody(name), false,
                             Icon::text(Icon::AccountMinusOutline)};
    case ReadOnlyKind::counterpartyDeleted:
        return ReadOnlyTexts{l10n.detailTexts().readOnlyDeletedAccountTitle(),
                             l10n.detailTexts().readOnlyDeletedAccountBody(), false,
                             Icon::text(Icon::AccountClockOutline)};
    case ReadOnlyKind::settled:
        return ReadOnlyTexts{l10n.detailTexts().readOnlySettledTitle(), l10n.detailTexts().readOnlySettledBody(), true,
                             Icon::text(Icon::CheckboxMarkedCircle)};
    case ReadOnlyKind::cancelled:
        return ReadOnlyTexts{l10n.detailTexts().readOnlyCancelledTitle(),
                             debt.createdByMe ? l10n.detailTexts().readOnlyCancelledByYou()
                                              : l10n.detailTexts().readOnlyCancelledByThem(name),
                             false, Icon::text(Icon::Cancel)};
    // The mirror image of cancelled: the creator cancels, the other side rejects. With createdByMe
    // true, a cancelled debt reads as done by you and a rejected one as done by them.
    case ReadOnlyKind::rejected:
        return ReadOnlyTexts{l10n.detailTexts().readOnlyRejectedTitle(),
                             debt.createdByMe ? l10n.detailTexts().readOnlyRejectedByThem(name)
                                              : l10n.detailTexts().readOnlyRejectedByYou(),
                             false, Icon::text(Icon::Cancel)};
    case ReadOnlyKind::deleted:
        return ReadOnlyTexts{l10n.detailTexts().readOnlyDeletedTitle(), l10n.detailTexts().readOnlyDeletedBody(), false,
                             Icon::text(Icon::DeleteOutline)};
    case ReadOnlyKind::archived:
        return ReadOnlyTexts{l10n.detailTexts().readOnlyArchivedTitle(), l10n.detailTexts().readOnlyArchivedBody(),
                             false, Icon::text(Icon::Archive)};
    }
    return std::nullopt;
}
