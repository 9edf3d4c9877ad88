#include "app/features/debt_detail/presentation/widgets/read_only_banner.h"

#include "app/core/l10n/generated/app_localizations.h"
#include "app/core/theme/generated/icon.h"
#include "app/core/utils/bidi.h"
#include "app/core/debts/qml/widgets/debt_style.h"

std::optional<ReadOnlyKind> readOnlyKind(const Debt& debt) {
    if (!debt.permissions || !debt.permissions->readOnlyReason) return std::nullopt;
    switch (*debt.permissions->readOnlyReason) {
        case ReadOnlyReason::notFriends: return ReadOnlyKind::notFriends;
        case ReadOnlyReason::counterpartyDeleted: return ReadOnlyKind::counterpartyDeleted;
        case ReadOnlyReason::debtDeleted: return ReadOnlyKind::deleted;
        case ReadOnlyReason::debtArchived: return ReadOnlyKind::archived;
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
    const QString name = isolate(debt.otherParty.name);
    switch (*kind) {
        case ReadOnlyKind::notFriends:
            return ReadOnlyTexts{l10n.readOnlyNotFriendsTitle(), l10n.readOnlyNotFriendsBody(name), false,
                                 Icon::text(Icon::AccountMinusOutline)};
        case ReadOnlyKind::counterpartyDeleted:
            return ReadOnlyTexts{l10n.readOnlyDeletedAccountTitle(), l10n.readOnlyDeletedAccountBody(), false,
                                 Icon::text(Icon::AccountClockOutline)};
        case ReadOnlyKind::settled:
            return ReadOnlyTexts{l10n.readOnlySettledTitle(), l10n.readOnlySettledBody(), true, Icon::text(Icon::CheckboxMarkedCircle)};
        case ReadOnlyKind::cancelled:
            return ReadOnlyTexts{l10n.readOnlyCancelledTitle(),
                                 debt.createdByMe ? l10n.readOnlyCancelledByYou() : l10n.readOnlyCancelledByThem(name),
                                 false, Icon::text(Icon::Cancel)};
        case ReadOnlyKind::rejected:
            return ReadOnlyTexts{l10n.readOnlyRejectedTitle(),
                                 debt.createdByMe ? l10n.readOnlyRejectedByThem(name) : l10n.readOnlyRejectedByYou(),
                                 false, Icon::text(Icon::Cancel)};
        case ReadOnlyKind::deleted:
            return ReadOnlyTexts{l10n.readOnlyDeletedTitle(), l10n.readOnlyDeletedBody(), false, Icon::text(Icon::DeleteOutline)};
        case ReadOnlyKind::archived:
            return ReadOnlyTexts{l10n.readOnlyArchivedTitle(), l10n.readOnlyArchivedBody(), false, Icon::text(Icon::Archive)};
    }
    return std::nullopt;
}
