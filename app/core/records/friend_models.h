#pragma once
// The person record embedded in every debt record, and the friend entry of the friends list.
#include "app/core/records/account_type.h"
#include "app/core/records/currency_balance.h"
#include "app/core/records/record_fields.h"

#include <optional>

template <>
struct rec::Codec<AccountType> {
    // Absent, null or an unknown word: personal.
    static std::optional<AccountType> readOpt(const JsonReader& r, std::string_view k) {
        return AccountType::read(r, k.data());
    }
    static json write(AccountType v) { return v.wire().toStdString(); }
};
inline QString textValue(AccountType t) { return QStringLiteral("AccountType.") + t.wire(); }

// Another person: a user of the service, a deleted account or somebody invited by name.
struct PublicUser {
    qint64 id = 0;
    QString name;
    std::optional<QString> username;
    std::optional<QString> avatarUrl;
    bool isDeleted = false;
    std::optional<QString> deletedName;
    std::optional<qint64> deletionDaysLeft;
    bool isInvited = false;
    AccountType accountType = AccountType::personal;

    // A business account that is neither deleted nor only invited: shown with the business mark.
    bool isBusiness() const { return accountType == AccountType::business && !isDeleted && !isInvited; }

    KV_RECORD(PublicUser)
};

// One entry of the friends list: the person's keys with the friendship's beside them.
struct Friend {
    PublicUser person;
    qint64 friendshipId = 0;
    std::optional<fw::Instant> friendsSince;
    QList<CurrencyBalance> balances;

    static Friend fromJson(const JsonReader& reader);
    // The person's JSON with "friendship_id", "friends_since" (only when present) and "balances" added.
    nlohmann::ordered_json toApiJson() const;
    nlohmann::ordered_json toJson() const { return toApiJson(); }
    QString toString() const;
    size_t hashValue(size_t seed) const;
    friend size_t qHash(const Friend& f, size_t seed = 0) noexcept { return f.hashValue(seed); }
    bool operator==(const Friend&) const = default;
};
