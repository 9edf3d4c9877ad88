#pragma once
// The person record embedded in every debt record, and the friend entry of the friends list.
#include "app/core/records/account_type.h"
#include "app/core/records/currency_balance.h"
#include "app/core/records/record_fields.h"

#include <QMetaType>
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

// ---- Friend requests, profiles and blocks -----------------------------------------------------------------

#define KV_RELATIONSHIP_STATUS(X, E) \
    X(E, none, "none")               \
    X(E, friends, "friends") X(E, requestSent, "request_sent") X(E, requestReceived, "request_received")
KV_WIRE_ENUM(RelationshipStatus, KV_RELATIONSHIP_STATUS)

// The value's wire word is also the "direction" query value of the requests list.
#define KV_REQUEST_DIRECTION(X, E) X(E, incoming, "incoming") X(E, outgoing, "outgoing")
KV_WIRE_ENUM(RequestDirection, KV_REQUEST_DIRECTION)

// What the relationship button offers; never sent.
enum class RelationshipAction { add, requested, respond, friends, unavailable };

struct FriendRequest {
    qint64 id = 0;
    QString status = QStringLiteral("pending");
    RequestDirection direction = RequestDirection::incoming;
    PublicUser user;  // the sender of an incoming request, the addressee of an outgoing one
    std::optional<fw::Instant> createdAt;
    std::optional<fw::Instant> respondedAt;
    std::optional<fw::Instant> acceptedAt;

    KV_RECORD(FriendRequest)
};

struct Relationship {
    RelationshipStatus status = RelationshipStatus::none;
    std::optional<qint64> requestId;  // the pending request between the two
    std::optional<fw::Instant> friendsSince;

    KV_RECORD(Relationship)
};

// A person as the viewer sees them: the person's keys at the top level, the relationship beside them.
struct UserProfile {
    PublicUser user;
    Relationship relationship;

    // "relationship" counts only when it is an object; anything else is no relationship.
    static UserProfile fromJson(const JsonReader& reader);
    QString toString() const;
    friend size_t qHash(const UserProfile& p, size_t seed = 0) noexcept {
        return qHash(p.relationship, qHash(p.user, seed));
    }
    bool operator==(const UserProfile&) const = default;
};
Q_DECLARE_METATYPE(UserProfile)

// In this order: a deleted person offers nothing; then by status, a request without its id offering "add".
RelationshipAction relationshipActionOf(const UserProfile& profile);

struct BlockedUser {
    PublicUser user;
    std::optional<fw::Instant> blockedAt;

    KV_RECORD(BlockedUser)
};

struct SendRequestResult {
    FriendRequest request;
    bool autoAccepted = false;  // the other side had asked too: the two are friends now

    KV_RECORD(SendRequestResult)
};
