#pragma once
// The sign-in gates and the deep-link redirect that run before every navigation.
#include "app/core/routing/gate_session.h"
#include "app/core/routing/launch_flags.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Locations that begin with "/u/", "/n/", "/pq/" or "/d/".
bool isDeepLinkLocation(const QString& location);
bool isEntryRoute(const QString& path);
bool isSignedOutRoute(const QString& path);

// Where the gates send a location: none to stay. Pure.
std::optional<QString> resolveRedirect(const LaunchFlagsState& flags, const QString& location,
                                       const std::optional<QString>& rememberedLink, const GateSession& session);

// The link parsers and pending stores of the invitation and widget features; each gives none until its feature
// fills it in (widget links are parsed here, their format being fixed).
struct DeepLinkHooks {
    std::function<std::optional<QString>(const QUrl&)> qrDeepLinkLocation;
    std::function<std::optional<QString>(const QUrl&)> widgetLinkLocation;
    std::function<std::optional<QString>(const QUrl&)> inviteCodeFromUri;
    std::function<std::optional<QString>(const QUrl&)> inviteUsernameFromUri;
    std::function<void(const QString& code)> rememberInvitation;
    std::function<void(const QString& username)> rememberInviter;

    static DeepLinkHooks standard();
};

// "kivora://w/debt/<id>" gives "/debts/<id>", any other "kivora://w" address "/home", anything else none.
std::optional<QString> widgetLinkLocation(const QUrl& uri);

// The whole redirect with its one piece of state, the remembered deep link (memory only).
class AppRedirector {
public:
    AppRedirector(std::function<LaunchFlagsState()> flags, std::function<GateSession()> session,
                  DeepLinkHooks hooks = DeepLinkHooks::standard());

    // uri: the full address; matchedLocation: its path without the query.
    std::optional<QString> redirect(const QUrl& uri, const QString& matchedLocation);

    const std::optional<QString>& rememberedLink() const { return remembered_; }
    void forgetRememberedLink() { remembered_.reset(); }
    // A link remembered for one account is never opened for another.
    void accountChanged(std::optional<qint64> previous, std::optional<qint64> next);

private:
    std::function<LaunchFlagsState()> flags_;
    std::function<GateSession()> session_;
    DeepLinkHooks hooks_;
    std::optional<QString> remembered_;
};
