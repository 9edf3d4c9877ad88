#pragma once
// The receipt of one confirmed payment.
#include "app/core/records/debt_enums.h"
#include "app/core/records/friend_models.h"

#define KV_REMAINING_DIRECTION(X, E) \
    X(E, payerOwes, "payer_owes") X(E, receiverOwes, "receiver_owes") X(E, settledUp, "settled_up")
KV_WIRE_ENUM(RemainingDirection, KV_REMAINING_DIRECTION)

struct ReceiptDebt {
    QString id;
    QString reference;
    QString title;
    DebtType type = DebtType::oneTime;
    std::optional<QString> typeLabel;
    Currency currency = Currency::iqd;

    KV_RECORD(ReceiptDebt)
};

struct RemainingAfter {
    Money amount;
    RemainingDirection direction = RemainingDirection::settledUp;

    KV_RECORD(RemainingAfter)
};

struct ReceiptAllocation {
    qint64 seq = 0;
    std::optional<QDate> dueDate;
    Money amount;

    KV_RECORD(ReceiptAllocation)
};

struct Receipt {
    QString receiptNumber;
    ReceiptDebt debt;
    QString entryId;
    bool isDownPayment = false;
    PublicUser payer;
    PublicUser receiver;
    Money amount;
    std::optional<Money> paidAmount;
    std::optional<Money> discountAmount;
    QDate occurredAt;
    std::optional<fw::Instant> confirmedAt;
    std::optional<PublicUser> confirmedBy;
    RemainingAfter remainingAfter;
    QList<ReceiptAllocation> allocation;
    std::optional<QString> note;
    // Kept as it came; its "at" is the amendment time.
    std::optional<RawObject> amended;
    QString qrPayload;
    std::optional<fw::Instant> generatedAt;

    // "at" of amended as a timestamp; none without amended or when "at" is missing or not a text. A text that
    // is not a timestamp throws DecodeError.
    std::optional<fw::Instant> amendedAt() const;
    Money discount() const;
    bool hasDiscount() const { return discount().amount > 0; }
    bool isForgiveOnly() const;

    KV_RECORD(Receipt)
};
