#pragma once
// The sign-in gates and the deep-link redirect that run before every navigation.
#include "app/core/routing/gate_session.h"
#include "app/core/routing/launch_flags.h"
#include "framework/providers/providers.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Locations that begin with "/u/", "/n/", "/pq/" or "/d/".
bool isDeepLinkLocation(const QString& location);

// What the gates know of a path from its route's columns.
struct RouteGates {
    bool entry = false;      // a step of the way in: a ready account leaves it for home (or the remembered link)
    bool signedOut = false;  // open while nobody is signed in
};
using RouteGatesOf = std::function<RouteGates(const QString& path)>;
// The app table's columns for a path.
RouteGates appRouteGates(const QString& path);

// Where the gates send a location: none to stay. Pure.
std::optional<QString> resolveRedirect(const LaunchFlagsState& flags, const QString& location,
                                       const std::optional<QString>& rememberedLink, const GateSession& session,
                                       const RouteGatesOf& gatesOf = appRouteGates);

// The link parsers and pending stores the invitation and widget features register; an empty one gives none.
struct DeepLinkHooks {
    std::function<std::optional<QString>(const QUrl&)> qrDeepLinkLocation;
    std::function<std::optional<QString>(const QUrl&)> widgetLinkLocation;
    std::function<std::optional<QString>(const QUrl&)> inviteCodeFromUri;
    std::function<std::optional<QString>(const QUrl&)> inviteUsernameFromUri;
    // Not awaited; the container is the router's (bound by routerProvider).
    std::function<void(fw::ProviderContainer&, const QString& code)> rememberInvitation;
    std::function<void(fw::ProviderContainer&, const QString& username)> rememberInviter;
};

// "kivora://w/debt/<id>" gives "/debts/<id>", any other "kivora://w" address "/home", anything else none. The
// format is fixed here; the widget feature registers it as its link parser.
std::optional<QString> widgetLinkLocation(const QUrl& uri);

// The whole redirect with its one piece of state, the remembered deep link (memory only).
class AppRedirector {
public:
    AppRedirector(std::function<LaunchFlagsState()> flags, std::function<GateSession()> session,
                  DeepLinkHooks hooks = {}, RouteGatesOf gatesOf = appRouteGates);

    // uri: the full address; matchedLocation: its path without the query.
    std::optional<QString> redirect(const QUrl& uri, const QString& matchedLocation);

    const std::optional<QString>& rememberedLink() const { return remembered_; }
    void forgetRememberedLink() { remembered_.reset(); }
    // Where the remember hooks keep what they are given; without one nothing is remembered.
    void bindContainer(fw::ProviderContainer* container) { container_ = container; }
    // A link remembered for one account is never opened for another.
    void accountChanged(std::optional<qint64> previous, std::optional<qint64> next);

private:
    std::function<LaunchFlagsState()> flags_;
    std::function<GateSession()> session_;
    DeepLinkHooks hooks_;
    RouteGatesOf gatesOf_;
    fw::ProviderContainer* container_ = nullptr;
    std::optional<QString> remembered_;
};
