/*
 * Extracts an inviter's username from a link or a referrer query and maps survey answers to their
 * wire words. Both extractors only locate the candidate; inviterUsername then normalises and
 * checks it, so the same names are accepted from either source.
 */
#include "app/features/growth/domain/growth_models.h"

#include "app/core/config/env.h"
#include "app/core/utils/form_query.h"
#include "framework/routing/route_table.h"

#include <QRegularExpression>

std::optional<QString> inviterUsername(const QString& candidate) {
    QString text = candidate.trimmed().toLower();
    // Only one "@" goes: " @Anna " becomes "anna", while "@@anna" keeps one and fails the pattern.
    if (const qsizetype at = text.indexOf(u'@'); at >= 0) text.remove(at, 1);
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9_.]{1,40}$"));
    if (!pattern.match(text).hasMatch()) return std::nullopt;
    return text;
}

std::optional<QString> inviteUsernameFromUri(const QUrl& uri) {
    if (!uri.isValid()) return std::nullopt;
    const QString scheme = uri.scheme().toLower();
    // The path is handed over still encoded, so an escaped slash in a segment can be told from a
    // separator.
    const QStringList segments = fw::decodedSegments(uri.path(QUrl::FullyEncoded));
    if (scheme == QLatin1String("kivora")) {
        if (uri.host().toLower() != QLatin1String("i") || segments.isEmpty()) return std::nullopt;
        return inviterUsername(segments[0]);
    }
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) {
        if (!Env::isProductWebHost(uri.host()) || segments.size() != 2 || segments[0] != QLatin1String("i"))
            return std::nullopt;
        return inviterUsername(segments[1]);
    }
    return std::nullopt;
}

std::optional<QString> inviteUsernameFromReferrer(const std::optional<QString>& referrer) {
    if (!referrer || referrer->isEmpty()) return std::nullopt;
    const auto value = formQueryValue(*referrer, QStringLiteral("kv_invite"));
    return value ? inviterUsername(*value) : std::nullopt;
}

const char* wireWordOf(AcquisitionSource source) {
    switch (source) {
    case AcquisitionSource::friend_: return "friend";
    case AcquisitionSource::instagram: return "instagram";
    case AcquisitionSource::facebook: return "facebook";
    case AcquisitionSource::tiktok: return "tiktok";
    case AcquisitionSource::shop: return "shop";
    case AcquisitionSource::other: return "other";
    }
    // Reached only for a value outside the enumerators. Without a default case, compilers can warn
    // when a new enumerator is not handled.
    return "other";
}
