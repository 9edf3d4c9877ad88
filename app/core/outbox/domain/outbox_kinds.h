#pragma once
// The outbox's stored names of the two debt enums its display summary carries. The enums are the debt
// records'; the stored names are the values' own names ("oneTime", "charge"), kept apart from the wire words
// so that rows written earlier still read.
#include "app/core/records/debt_enums.h"

#include <QString>
#include <optional>

// The value's own name ("oneTime", "charge").
QString storedName(DebtType type);
QString storedName(EntryKind kind);
// The first value whose name equals the text, else none.
std::optional<DebtType> debtTypeFromStored(const QString& text);
std::optional<EntryKind> entryKindFromStored(const QString& text);
