/*
 * Decides where a navigation ends up: link parsers first, then the gates. AppRedirector::redirect
 * asks the hooks in a fixed order, and an answer from one ends the search; otherwise it updates
 * the remembered link and lets resolveRedirect judge the path from the flags, the session and the
 * route's columns. The remembered link joins one call to a later one: it is put aside while the
 * account is not ready and handed back when a ready account stands on an entry route.
 */
#include "app/core/routing/route_redirect.h"

#include "app/core/routing/routes.h"
#include "framework/routing/route_table.h"

#include <QStringList>

namespace {

// Gives none when the location already is the target, so a gate does not redirect its own page to
// itself.
std::optional<QString> stayOr(const QString& location, const QString& target) {
    if (location == target) return std::nullopt;
    return target;
}

}  // namespace

// The closing slash of each prefix matters: "/users/ana" does not count as "/u/", nor "/debts/7"
// as "/d/".
bool isDeepLinkLocation(const QString& location) {
    for (const char* prefix : {"/u/", "/n/", "/pq/", "/d/"})
        if (location.startsWith(QLatin1String(prefix))) return true;
    return false;
}

// The order of the checks is their priority, as the first unmet gate answers: a user who is
// unverified and also lacks a username goes to "/verify" first and to "/choose-username" on a
// later navigation.
std::optional<QString> resolveRedirect(const LaunchFlagsState& flags, const QString& location,
                                       const std::optional<QString>& rememberedLink, const GateSession& session,
                                       const RouteGatesOf& gatesOf) {
    if (session.kind == GateSession::Kind::restoring) return stayOr(location, QStringLiteral("/splash"));
    if (!flags.languageChosen) return stayOr(location, QStringLiteral("/language"));
    if (!session.isSignedIn()) {
        if (!flags.onboardingSeen) return stayOr(location, QStringLiteral("/onboarding"));
        if (gatesOf(location).signedOut) return std::nullopt;
        // Not compared with the location, so the "/welcome" route must itself be marked signedOut,
        // or it would be sent to itself.
        return QStringLiteral("/welcome");
    }
    const GateUser& u = *session.user;
    if (!u.emailVerified && !u.phoneVerified) return stayOr(location, QStringLiteral("/verify"));
    if (u.needsAccountType) return stayOr(location, QStringLiteral("/account-type"));
    if (u.requiresUsername) return stayOr(location, QStringLiteral("/choose-username"));
    if (u.needsAcquisitionSurvey) return stayOr(location, QStringLiteral("/survey"));
    // The target must not be an entry route itself, or the next check would move the user again.
    if (gatesOf(location).entry) return rememberedLink.value_or(QStringLiteral("/home"));
    return std::nullopt;
}

std::optional<QString> widgetLinkLocation(const QUrl& uri) {
    if (uri.scheme() != QLatin1String("kivora") || uri.host() != QLatin1String("w")) return std::nullopt;
    // Split the encoded path, so an encoded "/" stays inside the id, and decode each segment exactly once.
    const QStringList segments = fw::decodedSegments(uri.path(QUrl::FullyEncoded));
    if (segments.size() == 2 && segments[0] == QLatin1String("debt")) return Routes::debt(segments[1]);
    return QStringLiteral("/home");
}

AppRedirector::AppRedirector(std::function<LaunchFlagsState()> flags, std::function<GateSession()> session,
                             DeepLinkHooks hooks, RouteGatesOf gatesOf)
    : flags_(std::move(flags)), session_(std::move(session)), hooks_(std::move(hooks)), gatesOf_(std::move(gatesOf)) {}

void AppRedirector::accountChanged(std::optional<qint64> previous, std::optional<qint64> next) {
    // Signing in (none to 7) keeps the link opened while signed out; signing out (7 to none) or
    // switching (7 to 9) drops it.
    if (previous && previous != next) remembered_.reset();
}

std::optional<QString> AppRedirector::redirect(const QUrl& uri, const QString& matchedLocation) {
    const bool fromOutside = !uri.scheme().isEmpty();
    if (fromOutside && hooks_.qrDeepLinkLocation) {
        if (auto location = hooks_.qrDeepLinkLocation(uri)) return location;
    }
    if (hooks_.widgetLinkLocation) {
        if (auto location = hooks_.widgetLinkLocation(uri)) return location;
    }
    const GateSession session = session_();
    const bool ready = session.accountReady();
    const QString home = session.isSignedIn() ? QStringLiteral("/home") : QStringLiteral("/welcome");

    if (hooks_.inviteCodeFromUri) {
        if (auto code = hooks_.inviteCodeFromUri(uri)) {
            if (!ready) {
                if (hooks_.rememberInvitation && container_) hooks_.rememberInvitation(*container_, *code);
                return home;
            }
            // An in-app address of a ready account falls through to the gates instead, so a claim
            // page whose own path the parser recognises is not redirected to itself again.
            if (fromOutside) return Routes::claimInvitation(*code);
        }
    }
    if (hooks_.inviteUsernameFromUri) {
        if (auto username = hooks_.inviteUsernameFromUri(uri)) {
            if (ready) return Routes::userProfile(*username);
            if (hooks_.rememberInviter && container_) hooks_.rememberInviter(*container_, *username);
            return home;
        }
    }
    // Restoring counts as not ready, so a link that starts the app is kept too. This must come
    // before resolveRedirect, which may answer with the link.
    if (isDeepLinkLocation(matchedLocation) && !ready) remembered_ = matchedLocation;
    if (ready && remembered_ == matchedLocation) remembered_.reset();
    auto answer = resolveRedirect(flags_(), matchedLocation, remembered_, session, gatesOf_);
    // Handing the link out uses it up; otherwise the next visit to an entry route would open it
    // again.
    if (answer && answer == remembered_) remembered_.reset();
    return answer;
}
