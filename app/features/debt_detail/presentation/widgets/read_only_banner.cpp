#include "app/features/debt_detail/presentation/widgets/read_only_banner.h"

#include "app/core/l10n/generated/app_localizations.h"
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
    namespace g = debt_glyphs;
    const QString name = isolate(debt.otherParty.name);
    switch (*kind) {
        case ReadOnlyKind::notFriends:
            return ReadOnlyTexts{l10n.readOnlyNotFriendsTitle(), l10n.readOnlyNotFriendsBody(name), false,
                                 g::of(g::personMinus)};
        case ReadOnlyKind::counterpartyDeleted:
            return ReadOnlyTexts{l10n.readOnlyDeletedAccountTitle(), l10n.readOnlyDeletedAccountBody(), false,
                                 g::of(0xF0B57)};
        case ReadOnlyKind::settled:
            return ReadOnlyTexts{l10n.readOnlySettledTitle(), l10n.readOnlySettledBody(), true, g::of(0xF0133)};
        case ReadOnlyKind::cancelled:
            return ReadOnlyTexts{l10n.readOnlyCancelledTitle(),
                                 debt.createdByMe ? l10n.readOnlyCancelledByYou() : l10n.readOnlyCancelledByThem(name),
                                 false, g::of(g::prohibition)};
        case ReadOnlyKind::rejected:
            return ReadOnlyTexts{l10n.readOnlyRejectedTitle(),
                                 debt.createdByMe ? l10n.readOnlyRejectedByThem(name) : l10n.readOnlyRejectedByYou(),
                                 false, g::of(g::prohibition)};
        case ReadOnlyKind::deleted:
            return ReadOnlyTexts{l10n.readOnlyDeletedTitle(), l10n.readOnlyDeletedBody(), false, g::of(g::bin)};
        case ReadOnlyKind::archived:
            return ReadOnlyTexts{l10n.readOnlyArchivedTitle(), l10n.readOnlyArchivedBody(), false, g::of(0xF003C)};
    }
    return std::nullopt;
}
