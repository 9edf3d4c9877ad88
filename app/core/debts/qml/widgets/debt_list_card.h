#pragma once
// What the debt card shows of one debt: the amount that matters for its status, how much is paid back, and the
// card's values as list-model roles computed on demand, so delegates only bind.
#include "app/core/money/money.h"
#include "app/core/records/debt_models.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class AppLocalizations;

struct DebtCardAmount {
    Money money;
    bool left = false;  // followed by "left"
    bool operator==(const DebtCardAmount&) const = default;
};
std::optional<DebtCardAmount> debtCardAmount(const Debt& debt);

struct DebtCardProgress {
    double value = 0;  // 0..1
    QString caption;
    bool operator==(const DebtCardProgress&) const = default;
};
// In the catalog's language.
std::optional<DebtCardProgress> debtCardProgress(const AppLocalizations& l10n, const Debt& debt);

// Neither pending nor active: sentence, amount and icon go muted.
bool debtCardMuted(const Debt& debt);

// The roles of a debt row, shared by cards and table rows.
enum DebtRowRole {
    DebtIdRole = Qt::UserRole + 1,
    DebtRecordRole,  // the Debt itself (for the style values and the navigation's record)
    MutedRole,
    HasAmountRole,
    AmountRole,    // minor units
    CurrencyRole,  // "IQD" or "USD"
    AmountLeftRole,
    HasProgressRole,
    ProgressRole,
    CaptionRole,
    WhenOverdueRole,  // the due state is overdue
    CanReceiveByQrRole,
    PersonNameRole,
    PersonAvatarRole,
    PersonBusinessRole,
    DeletionDaysRole,  // -1 for no notice
    HasPrincipalRole,
    PrincipalRole,  // minor units
    RemainingRole,  // minor units
    DueTextRole,    // the next due date in full, "" without one
    OverdueRole,    // the debt's "is_overdue"
    TitleRole,      // plain text
    ReferenceRole,
    CardTypeRole,  // "oneTime", "open" or "installment"
    CardTypeLabelRole,
    SentenceRole,  // the direction sentence
    DirectionGlyphRole,
    DirectionColorRole,  // in the current theme
    StatusKindsRole,     // the status chips' kinds
    WhenLabelRole,       // "" without a due state
    CardNameRole,        // what screen readers hear of the card: its type, then the sentence
    EntryRole,           // every value above as one DebtRow, for delegates that bind typed
};
QHash<int, QByteArray> debtRowRoles();

// The role's value for a debt, in the catalog's language.
QVariant debtRowData(const AppLocalizations& l10n, const Debt& debt, int role);
// Every role's value at once (the amount and the progress computed once), the DebtRow of them among them.
QHash<int, QVariant> debtRowValues(const AppLocalizations& l10n, const Debt& debt);
