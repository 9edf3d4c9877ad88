#pragma once
// A new or edited entry as the debt commands send it.
#include "app/core/debts/domain/entry_preview.h"
#include "app/core/money/money.h"
#include "app/core/records/debt_enums.h"

#include <QDate>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

// A new or edited entry. Its body: "kind", "amount", "discount"?, "occurred_at", "direction"?, "note" (trimmed,
// only when not blank), "attachment_ids"? (also when empty).
struct NewEntry {
    EntryKind kind = EntryKind::payment;
    Money amount;
    QDate occurredAt;
    std::optional<ChargeDirection> direction;
    QString note;
    std::optional<QStringList> attachmentIds;
    std::optional<Money> discount;

    nlohmann::ordered_json toJson() const;
    bool operator==(const NewEntry&) const = default;
};
