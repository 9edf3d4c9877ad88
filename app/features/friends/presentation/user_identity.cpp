/*
 * Turns facts about a person into values the views can use: a tile layout, a position inside a
 * sentence, a text size, a deletion notice, a profile push and a local day. The functions don't
 * call one another, and the only shared state is the zone override read by the date conversion.
 */
#include "app/features/friends/presentation/user_identity.h"

#include "app/core/l10n/generated/l10n_receipts_texts.h"
#include "app/core/routing/routes.h"
#include "app/core/utils/bidi.h"
#include "framework/routing/router.h"

#include <QDateTime>
#include <limits>

namespace {
// Empty means the system's zone; a value holds for later friendsLocalDate calls until it is set
// again.
std::optional<QTimeZone> gZone;
}  // namespace

UserTileLayout userTileLayout(double width, double textScale, bool stackTrailing, bool hasTrailing, bool hasBelow) {
    UserTileLayout layout;
    layout.narrow = width < 360 || textScale > 1.15;
    // A 320 px tile with a stackable control and nothing below gives true. At exactly 360 px and
    // scale 1.15 the tile is not narrow, as both comparisons are strict.
    layout.trailingBelow = layout.narrow && stackTrailing && hasTrailing && !hasBelow;
    return layout;
}

std::optional<qsizetype> badgedNamePosition(const QString& sentence, const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    // The isolated form is tried first because the bare name also occurs inside it, and that match
    // would end before the closing mark.
    const QString isolated = isolate(name);
    if (const qsizetype at = sentence.indexOf(isolated); at >= 0) return at + isolated.size();
    if (const qsizetype at = sentence.indexOf(name); at >= 0) return at + name.size();
    return std::nullopt;
}

double businessMarkSize(std::optional<double> styleSize, std::optional<double> ambientSize) {
    return 0.95 * styleSize.value_or(ambientSize.value_or(14.0));
}

std::optional<QString> deletionNoticeText(const AppLocalizations& l10n, const PublicUser& person) {
    if (person.isDeleted || !person.deletionDaysLeft) return std::nullopt;
    if (*person.deletionDaysLeft == 0) return l10n.receiptsTexts().deletingNoticeToday();
    // The 64-bit count is capped before narrowing, so a huge value can't turn into a wrong or
    // negative int.
    return l10n.receiptsTexts().deletingNotice(
        int(std::min<qint64>(*person.deletionDaysLeft, std::numeric_limits<int>::max())));
}

QString userAvatarHero(qint64 id) { return QStringLiteral("user-avatar-") + QString::number(id); }

bool openUserProfile(fw::Router& router, const UserProfile& profile) {
    if (!profile.user.username || profile.user.username->isEmpty()) return false;
    router.push(Routes::userProfile(*profile.user.username), profile);
    return true;
}

QDate friendsLocalDate(fw::Instant at) {
    // The instant is fixed in UTC before the zone is applied: 23:30 UTC falls on the next day at
    // UTC+2.
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(at.millis(), Qt::UTC);
    return gZone ? utc.toTimeZone(*gZone).date() : utc.toLocalTime().date();
}

void setFriendsDateZoneForTests(std::optional<QTimeZone> zone) { gZone = std::move(zone); }
