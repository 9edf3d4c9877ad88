#pragma once
// Why a debt can no longer be changed in the normal way: the kind from the server's read-only reason (and, for a
// closed debt, its status), with its title, sentence and tone.
#include "app/core/records/debt_models.h"

#include <QString>
#include <optional>

class AppLocalizations;

enum class ReadOnlyKind { notFriends, counterpartyDeleted, settled, cancelled, rejected, deleted, archived };

std::optional<ReadOnlyKind> readOnlyKind(const Debt& debt);

struct ReadOnlyTexts {
    QString title;
    QString body;
    bool green = false;  // settled; every other kind is neutral
    QString glyph;
    bool operator==(const ReadOnlyTexts&) const = default;
};
// The texts of the debt's kind; none without one. The closed kinds are told by who created the debt.
std::optional<ReadOnlyTexts> readOnlyTexts(const AppLocalizations& l10n, const Debt& debt);
