/*
 * Picks the one path segment that may be a code according to the link's scheme, then leaves the
 * verdict to normalizeInviteCode(); a referrer's value takes the same last step.
 */
#include "app/features/invitations/domain/invite_links.h"

#include "app/core/config/env.h"
#include "app/core/utils/form_query.h"
#include "app/features/invitations/domain/pending_invitation_code.h"
#include "framework/routing/route_table.h"

std::optional<QString> inviteCodeFromUri(const QUrl& uri) {
    if (!uri.isValid()) return std::nullopt;
    const QString scheme = uri.scheme().toLower();
    // Split while still percent-encoded, so a "%2F" inside a segment does not turn into a
    // separator.
    const QStringList segments = fw::decodedSegments(uri.path(QUrl::FullyEncoded));
    std::optional<QString> candidate;
    if (scheme == QLatin1String("kivora")) {
        if (uri.host().toLower() == QLatin1String("c") && segments.size() == 1) candidate = segments[0];
    } else if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) {
        if (Env::isProductWebHost(uri.host()) && segments.size() == 2 && segments[0] == QLatin1String("c"))
            candidate = segments[1];
    } else if (scheme.isEmpty()) {
        if (segments.size() == 2 && segments[0] == QLatin1String("c")) candidate = segments[1];
    }
    if (!candidate) return std::nullopt;
    return normalizeInviteCode(candidate);
}

std::optional<QString> inviteCodeFromReferrer(const std::optional<QString>& referrer) {
    if (!referrer || referrer->isEmpty()) return std::nullopt;
    return normalizeInviteCode(formQueryValue(*referrer, QStringLiteral("kv_code")));
}
