#include "app/features/friends/presentation/people_rules_qml.h"

#include "app/features/friends/presentation/user_identity.h"

bool PeopleRulesQml::trailingBelow(double width, double textScale, bool stackTrailing, bool hasTrailing,
                                   bool hasBelow) const {
    return userTileLayout(width, textScale, stackTrailing, hasTrailing, hasBelow).trailingBelow;
}

double PeopleRulesQml::markSize(double styleSize) const {
    return businessMarkSize(styleSize > 0 ? std::optional(styleSize) : std::nullopt);
}

QString PeopleRulesQml::avatarHero(double id) const { return userAvatarHero(qint64(id)); }
