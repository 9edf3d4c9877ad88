#pragma once
// The records of one queued write. Stored names (database, stored JSON) are the values' own names and are kept
// apart from the server's wire words: a debt type is stored "oneTime", never the wire form "one_time".
#include "app/core/money/currency.h"
#include "app/core/money/money.h"
#include "app/core/outbox/domain/outbox_kinds.h"
#include "framework/platform/instant.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

// A stored outbox row or its JSON that this build cannot read.
class OutboxDecodeError : public std::runtime_error {
public:
    explicit OutboxDecodeError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

enum class OutboxKind { createDebt, recordEntry };
enum class OutboxStatus { queued, sending, refused };

QString storedName(OutboxKind kind);
QString storedName(OutboxStatus status);
// Exact names only (letter case counts); anything else throws OutboxDecodeError naming the text.
OutboxKind outboxKindFromStored(const QString& text);
OutboxStatus outboxStatusFromStored(const QString& text);
// "OutboxKind.createDebt", "OutboxStatus.queued".
QString toString(OutboxKind kind);
QString toString(OutboxStatus status);

struct OutboxPhoto {
    QString path;
    std::optional<QString> uploadId;
    std::optional<fw::Instant> uploadedAt;

    bool operator==(const OutboxPhoto&) const = default;
    nlohmann::ordered_json toJson() const;
    static OutboxPhoto fromJson(const nlohmann::ordered_json& json);
};
size_t qHash(const OutboxPhoto& p, size_t seed = 0) noexcept;

struct OutboxDisplay {
    QString name;
    Currency currency = Currency::iqd;
    std::optional<QString> title;
    std::optional<qint64> amount;
    qint64 discount = 0;
    std::optional<DebtType> debtType;
    std::optional<EntryKind> entryKind;
    std::optional<QString> chargeDirection;
    std::optional<fw::Instant> occurredAt;

    bool operator==(const OutboxDisplay&) const = default;
    std::optional<Money> money() const;
    Money discountMoney() const { return Money(discount, currency); }

    nlohmann::ordered_json toJson() const;
    static OutboxDisplay fromJson(const nlohmann::ordered_json& json);
};

struct OutboxItem {
    QString id;
    qint64 accountId = 0;
    OutboxKind kind = OutboxKind::createDebt;
    std::optional<QString> debtId;
    nlohmann::ordered_json payload = nlohmann::ordered_json::object();
    OutboxDisplay display;
    QList<OutboxPhoto> photos;
    OutboxStatus status = OutboxStatus::queued;
    qint64 attempts = 0;
    fw::Instant nextAttemptAt;
    std::optional<QString> errorMessage;
    fw::Instant createdAt;

    bool operator==(const OutboxItem&) const = default;
};

// An item held by a sender, with the token that owns the row's lease.
struct ClaimedItem {
    OutboxItem item;
    QString claim;
    bool operator==(const ClaimedItem&) const = default;
};

// A new random UUID version 4 in lower-case hex with hyphens.
QString newOutboxId();
// True for exactly that form: 36 characters, lower-case hex, hyphens at 8, 13, 18 and 23.
bool isCanonicalUuid(const QString& text);
// The JSON text of an array of the photos' objects, in order.
QString photosJsonText(const QList<OutboxPhoto>& photos);
