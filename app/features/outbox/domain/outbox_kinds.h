#pragma once
// The two debt enums the outbox's display summary carries. They belong to the debt records; until those land,
// the outbox holds the smallest form of them here (values and stored names only, no wire words).
#include <QString>
#include <optional>

enum class DebtType { oneTime, open, installment };
enum class EntryKind { charge, payment };

// The value's own name ("oneTime", "charge").
QString storedName(DebtType type);
QString storedName(EntryKind kind);
// The first value whose name equals the text, else none.
std::optional<DebtType> debtTypeFromStored(const QString& text);
std::optional<EntryKind> entryKindFromStored(const QString& text);
