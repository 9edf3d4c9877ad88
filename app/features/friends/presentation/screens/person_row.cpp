/*
 * Turns a user record into the flat values a list row binds to, leaving the profile and button
 * fields at their defaults.
 */
#include "app/features/friends/presentation/screens/person_row.h"

#include <limits>

PersonRow personRowOf(const PublicUser& user, QString subtitle) {
    PersonRow row;
    row.userId = double(user.id);
    row.name = user.name;
    row.username = user.username.value_or(QString());
    row.avatarUrl =
        user.avatarUrl && user.avatarUrl->startsWith(QLatin1String("https://")) ? *user.avatarUrl : QString();
    row.isBusiness = user.isBusiness();
    row.isDeleted = user.isDeleted;
    // Unset becomes -1. A set value is clamped first, so -3 gives 0 and can't be mistaken for
    // unset.
    row.deletionDaysLeft = user.deletionDaysLeft
                               ? int(std::clamp<qint64>(*user.deletionDaysLeft, 0, std::numeric_limits<int>::max()))
                               : -1;
    row.subtitle = std::move(subtitle);
    return row;
}
