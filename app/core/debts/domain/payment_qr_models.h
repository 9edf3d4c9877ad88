#pragma once
// A one-time payment code, and the answer of paying one.
#include "app/core/records/debt_models.h"

#include <chrono>

#define KV_PAYMENT_QR_STATUS(X, E) X(E, waiting, "waiting") X(E, used, "used") X(E, expired, "expired")
KV_WIRE_ENUM(PaymentQrStatus, KV_PAYMENT_QR_STATUS)

struct PaymentQrCode {
    QString id;
    std::optional<QString> url;
    PaymentQrStatus status = PaymentQrStatus::waiting;
    Money amount;
    std::optional<Money> discountAmount;
    fw::Instant expiresAt;
    std::optional<fw::Instant> usedAt;
    std::optional<QString> entryId;
    DebtRef debt;
    PublicUser payer;

    // How long the code still works; never negative.
    fw::Instant::Duration remaining(fw::Instant now) const;
    Money discount() const { return discountAmount ? *discountAmount : Money(0, amount.currency); }
    bool hasDiscount() const { return discount().amount > 0; }

    KV_RECORD(PaymentQrCode)
};

struct PaidByQr {
    Entry entry;
    Debt debt;

    KV_RECORD(PaidByQr)
};
