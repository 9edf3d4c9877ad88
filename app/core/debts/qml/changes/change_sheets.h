#pragma once
// Asking the other party for a change: sending one body for a debt, the close and delete confirmations, and
// cancelling one's own waiting request. Refusals go to the debt screens' presenter through the asking context.
#include "app/core/records/debt_models.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// True when the server took the request, also when the context is gone by then (then nothing shows); a refusal
// is explained while the context lives and gives false. Any other error reaches the caller.
QCoro::Task<bool> sendChangeRequest(QObject* context, Debt debt, nlohmann::ordered_json body);
// Confirms (a plain confirmation), then sends.
QCoro::Task<void> requestClose(QObject* context, Debt debt);
// The debt's deletion, or the entry's when one is given; a destructive confirmation first.
QCoro::Task<void> requestDelete(QObject* context, Debt debt, std::optional<Entry> entry = std::nullopt);
QCoro::Task<void> cancelChangeRequest(QObject* context, ChangeRequest request);

// The photo queue of a photo request: "photo-request:<debt id>:<entry id>", "null" for the debt's own photos.
QString photoRequestKey(const QString& debtId, const std::optional<QString>& entryId);
