#pragma once
// The state of the account's type-change requests: the pending request, the last refusal, and when a new
// request may be made.
#include "app/core/network/json_reader.h"
#include "app/core/records/account_type.h"

#include <QDebug>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

struct AccountTypeRequest {
    QString id;
    AccountType fromType = AccountType::personal;
    AccountType toType = AccountType::personal;
    std::optional<QString> reason;
    fw::Instant createdAt;

    bool operator==(const AccountTypeRequest&) const = default;
    static AccountTypeRequest fromJson(const JsonReader& r);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct AccountTypeRejection {
    AccountType toType = AccountType::personal;
    std::optional<QString> adminNote;
    std::optional<fw::Instant> decidedAt;

    bool operator==(const AccountTypeRejection&) const = default;
    static AccountTypeRejection fromJson(const JsonReader& r);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct AccountTypeChange {
    std::optional<AccountTypeRequest> pending;
    std::optional<AccountTypeRejection> rejected;
    std::optional<fw::Instant> availableAt;
    bool canRequest = false;

    // The change of a user without "account_type_change": nothing pending, no refusal, no date, no request.
    static const AccountTypeChange& empty();

    bool operator==(const AccountTypeChange&) const = default;
    static AccountTypeChange fromJson(const JsonReader& r);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

size_t qHash(const AccountTypeRequest& v, size_t seed = 0) noexcept;
size_t qHash(const AccountTypeRejection& v, size_t seed = 0) noexcept;
size_t qHash(const AccountTypeChange& v, size_t seed = 0) noexcept;
QDebug operator<<(QDebug d, const AccountTypeRequest& v);
QDebug operator<<(QDebug d, const AccountTypeRejection& v);
QDebug operator<<(QDebug d, const AccountTypeChange& v);
