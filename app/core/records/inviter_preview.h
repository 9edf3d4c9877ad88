#pragma once
// Who recorded the debt behind an invite code, as the welcome and claim screens greet the invited person.
#include "app/core/network/json_reader.h"
#include "app/core/records/account_type.h"

#include <QString>
#include <optional>

struct InviterPreview {
    QString name;
    std::optional<QString> avatarUrl;
    AccountType accountType = AccountType::personal;
    bool operator==(const InviterPreview&) const = default;

    // The answer's data: its "inviter" object ("name" required).
    static InviterPreview fromJson(const JsonReader& data);
};
