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
const auto kFriendOwn = std::tuple{
    rec::req("friendship_id", &Friend::friendshipId),
    rec::opt("friends_since", &Friend::friendsSince),
    rec::def("balances", &Friend::balances),
};
}  // namespace

KV_RECORD_IMPL(PublicUser, kPublicUser)

Friend Friend::fromJson(const JsonReader& reader) {
    Friend f = rec::read<Friend>(reader, kFriendOwn);
    f.person = PublicUser::fromJson(reader);
    return f;
}

nlohmann::ordered_json Friend::toApiJson() const {
    nlohmann::ordered_json out = person.toJson();
    out["friendship_id"] = friendshipId;
    if (friendsSince) out["friends_since"] = friendsSince->toIsoUtc().toStdString();
    out["balances"] = rec::writeValue(balances);
    return out;
}

QString Friend::toString() const {
    return QStringLiteral("Friend(person: ") + person.toString() + QStringLiteral(", ") +
           rec::text("", *this, kFriendOwn).mid(1);
}

size_t Friend::hashValue(size_t seed) const { return rec::hash(*this, kFriendOwn, qHash(person, seed)); }
