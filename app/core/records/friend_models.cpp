/*
 * Reads, writes and compares people, friendships, requests and blocks. Most records rely on a
 * field table, but Friend and UserProfile keep the person's keys at their own top level, so they
 * hand the same reader to PublicUser and read their own part separately. relationshipActionOf then
 * reduces a profile to the one action offered for that person.
 */
#include "app/core/records/friend_models.h"

namespace {
const auto kPublicUser = std::tuple{
    rec::req("id", &PublicUser::id),
    rec::req("name", &PublicUser::name),
    rec::opt("username", &PublicUser::username),
    rec::opt("avatar_url", &PublicUser::avatarUrl),
    rec::def("is_deleted", &PublicUser::isDeleted),
    rec::opt("deleted_name", &PublicUser::deletedName),
    rec::opt("deletion_days_left", &PublicUser::deletionDaysLeft),
    rec::def("is_invited", &PublicUser::isInvited),
    rec::def("account_type", &PublicUser::accountType),
};
// Holds the friendship's own keys only; person is missing here on purpose, since its keys lie in
// the same object and PublicUser reads them.
const auto kFriendOwn = std::tuple{
    rec::req("friendship_id", &Friend::friendshipId),
    rec::opt("friends_since", &Friend::friendsSince),
    rec::def("balances", &Friend::balances),
};
}  // namespace

KV_RECORD_IMPL(PublicUser, kPublicUser)

Friend Friend::fromJson(const JsonReader& reader) {
    // This fills the three table fields and leaves person at its defaults, so the next line must
    // follow before the value is used.
    Friend f = rec::read<Friend>(reader, kFriendOwn);
    f.person = PublicUser::fromJson(reader);
    return f;
}

nlohmann::ordered_json Friend::toApiJson() const {
    // Starting from the person's object keeps its keys first, and "friendship_id" sits beside the
    // person's own "id" without replacing it.
    nlohmann::ordered_json out = person.toJson();
    out["friendship_id"] = friendshipId;
    if (friendsSince) out["friends_since"] = friendsSince->toIsoUtc().toStdString();
    out["balances"] = rec::writeValue(balances);
    return out;
}

QString Friend::toString() const {
    // The table's text brings its own parentheses; mid(1) drops the opening one, because "Friend("
    // has already opened it, and the closing one ends the whole text.
    return QStringLiteral("Friend(person: ") + person.toString() + QStringLiteral(", ") +
           rec::text("", *this, kFriendOwn).mid(1);
}

// The person's hash becomes the seed for the friendship fields, so both halves count.
size_t Friend::hashValue(size_t seed) const { return rec::hash(*this, kFriendOwn, qHash(person, seed)); }

namespace {
const auto kFriendRequest = std::tuple{
    rec::req("id", &FriendRequest::id),
    rec::def("status", &FriendRequest::status),
    rec::word("direction", &FriendRequest::direction, RequestDirection::incoming, Fail{}),
    rec::req("user", &FriendRequest::user),
    rec::opt("created_at", &FriendRequest::createdAt),
    rec::opt("responded_at", &FriendRequest::respondedAt),
    rec::opt("accepted_at", &FriendRequest::acceptedAt),
};
const auto kRelationship = std::tuple{
    rec::word("status", &Relationship::status, RelationshipStatus::none, Fail{}),
    rec::opt("request_id", &Relationship::requestId),
    rec::opt("friends_since", &Relationship::friendsSince),
};
const auto kBlockedUser = std::tuple{
    rec::req("user", &BlockedUser::user),
    rec::opt("blocked_at", &BlockedUser::blockedAt),
};
const auto kSendRequestResult = std::tuple{
    rec::req("request", &SendRequestResult::request),
    rec::def("auto_accepted", &SendRequestResult::autoAccepted),
};
}  // namespace

KV_RECORD_IMPL(FriendRequest, kFriendRequest)
KV_RECORD_IMPL(Relationship, kRelationship)
KV_RECORD_IMPL(BlockedUser, kBlockedUser)
KV_RECORD_IMPL(SendRequestResult, kSendRequestResult)

UserProfile UserProfile::fromJson(const JsonReader& reader) {
    UserProfile p;
    p.user = PublicUser::fromJson(reader);
    const auto& raw = reader.raw();
    // A null, a list or a text here leaves the default relationship, whose status none later
    // offers "add".
    if (const auto it = raw.find("relationship"); it != raw.end() && it->is_object())
        p.relationship = Relationship::fromJson(reader.object("relationship"));
    return p;
}

QString UserProfile::toString() const {
    return QStringLiteral("UserProfile(user: ") + user.toString() + QStringLiteral(", relationship: ") +
           relationship.toString() + u')';
}

RelationshipAction relationshipActionOf(const UserProfile& profile) {
    // Must come before the status: a deleted person who is still a friend gives unavailable, not
    // friends.
    if (profile.user.isDeleted) return RelationshipAction::unavailable;
    switch (profile.relationship.status) {
    case RelationshipStatus::none: return RelationshipAction::add;
    case RelationshipStatus::friends: return RelationshipAction::friends;
    case RelationshipStatus::requestSent:
        // Without an id there is no request to refer to, so requestSent with no requestId falls
        // back to add.
        return profile.relationship.requestId ? RelationshipAction::requested : RelationshipAction::add;
    case RelationshipStatus::requestReceived:
        return profile.relationship.requestId ? RelationshipAction::respond : RelationshipAction::add;
    }
    return RelationshipAction::add;
}
