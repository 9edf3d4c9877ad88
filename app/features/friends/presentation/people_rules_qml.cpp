/*
 * Exposes the layout, mark size, avatar and accessible-name rules to QML by converting its plain
 * values into what the C++ helpers take.
 */
#include "app/features/friends/presentation/people_rules_qml.h"

#include "app/features/friends/presentation/user_identity.h"

#include <QStringList>

bool PeopleRulesQml::trailingBelow(double width, double textScale, bool stackTrailing, bool hasTrailing,
                                   bool hasBelow) const {
    return userTileLayout(width, textScale, stackTrailing, hasTrailing, hasBelow).trailingBelow;
}

double PeopleRulesQml::markSize(double styleSize) const {
    // QML passes a plain number, so 0 or less stands for no size and becomes an empty optional.
    return businessMarkSize(styleSize > 0 ? std::optional(styleSize) : std::nullopt);
}

// QML numbers are doubles, which hold whole ids exactly up to 9007199254740992.
QString PeopleRulesQml::avatarHero(double id) const { return userAvatarHero(qint64(id)); }

// Name "Ana", username "ana1", no subtitle and notice "Blocked" read as "Ana. @ana1. Blocked",
// with no doubled separator for the gap.
QString PeopleRulesQml::rowName(const QString& name, const QString& username, const QString& subtitle,
                                const QString& notice) const {
    QStringList parts;
    if (!name.isEmpty()) parts << name;
    // The isolate marks must stay paired: the first opens a left-to-right run and the second
    // closes it, so the text after it keeps its own direction.
    if (!username.isEmpty()) parts << QStringLiteral("\u2066@") + username + QStringLiteral("\u2069");
    if (!subtitle.isEmpty()) parts << subtitle;
    if (!notice.isEmpty()) parts << notice;
    return parts.join(QStringLiteral(". "));
}
