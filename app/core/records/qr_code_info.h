#pragma once
// The signed-in user's own QR code (GET "/me/qr"): the person token it carries and what the card shows.
#include "app/core/records/friend_models.h"
#include "app/core/records/record_fields.h"

struct QrCodeInfo {
    QString qrToken;
    QString payload;
    QString name;
    std::optional<QString> username;
    std::optional<QString> avatarUrl;
    // Absent or null: personal.
    AccountType accountType = AccountType::personal;

    KV_RECORD(QrCodeInfo)
};
