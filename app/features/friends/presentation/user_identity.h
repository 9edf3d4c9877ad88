#pragma once
// The rules behind the views of a person (UserTile, UserName, BadgedNameText, the business mark, DeletionNotice),
// the avatar's shared tag, opening a profile, and the local day of friendship, request and block dates.
#include "app/core/records/friend_models.h"
#include "framework/platform/instant.h"

#include <QDate>
#include <QString>
#include <QTimeZone>
#include <optional>

class AppLocalizations;
namespace fw {
class Router;
}

struct UserTileLayout {
    bool narrow = false;
    // The trailing control moves under the texts, aligned to the start.
    bool trailingBelow = false;
    bool operator==(const UserTileLayout&) const = default;
};
// Narrow below 360 px or above a text scale of 1.15; the trailing control moves below only when it may, is
// given and no view below is.
UserTileLayout userTileLayout(double width, double textScale, bool stackTrailing, bool hasTrailing, bool hasBelow);

// Where the business mark goes in the sentence: after the first isolated name, else after the first bare name;
// none for an empty name or a sentence without it.
std::optional<qsizetype> badgedNamePosition(const QString& sentence, const QString& name);

// 0.95 x the style's size, else the ambient size, else 14.
double businessMarkSize(std::optional<double> styleSize, std::optional<double> ambientSize = std::nullopt);

// The notice of an account being deleted; none for a deleted person or one without days left.
std::optional<QString> deletionNoticeText(const AppLocalizations& l10n, const PublicUser& person);

// "user-avatar-" and the id.
QString userAvatarHero(qint64 id);

// Pushes the person's profile route with the profile as its record; false (nothing opens) without a username.
bool openUserProfile(fw::Router& router, const UserProfile& profile);

// The device's local day of an instant, the dates of friendships, requests and blocks; tests set the zone.
QDate friendsLocalDate(fw::Instant at);
void setFriendsDateZoneForTests(std::optional<QTimeZone> zone);
