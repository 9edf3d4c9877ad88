/*
 * Reads the session's variant state for other code, giving an account id, the gate's projection, a
 * short text or the user. Each reader tests which alternative is held and copies out what it
 * needs, so the state itself stays unchanged. The one write is setGate, which moves a finished
 * projection into the holder it is given.
 */
#include "app/core/session/session.h"

#include "app/core/routing/gate_session.h"

std::optional<qint64> accountIdOf(const SessionState& state) {
    if (const auto* in = std::get_if<SignedIn>(&state)) return in->user.id;
    return std::nullopt;
}

GateSession gateSessionOf(const SessionState& state) {
    if (std::holds_alternative<SessionRestoring>(state)) return GateSession::restoring();
    // Restoring has returned above, so a null pointer here means SignedOut; the gate gets the same
    // value whether or not the session expired.
    const auto* in = std::get_if<SignedIn>(&state);
    if (!in) return GateSession::signedOut();
    const User& u = in->user;
    GateUser g;
    g.id = u.id;
    g.name = u.name;
    g.emailVerified = u.emailVerified;
    g.phoneVerified = u.phoneVerified;
    g.needsAccountType = u.needsAccountType;
    g.requiresUsername = u.requiresUsername;
    g.needsAcquisitionSurvey = u.needsAcquisitionSurvey;
    g.displayCurrency = u.displayCurrency.code();
    g.salaryDay = int(u.salaryDay);
    return GateSession::signedIn(std::move(g));
}

QString toString(const SessionState& state) {
    if (const auto* r = std::get_if<SessionRestoring>(&state))
        return r->error ? QStringLiteral("SessionRestoring(") + r->error->toString() + ")"
                        : QStringLiteral("SessionRestoring()");
    if (const auto* in = std::get_if<SignedIn>(&state)) return QStringLiteral("SignedIn(%1)").arg(in->user.id);
    // Both other alternatives have returned by now, so std::get finds SignedOut.
    return std::get<SignedOut>(state).expired ? QStringLiteral("SignedOut(expired)") : QStringLiteral("SignedOut()");
}

std::optional<User> Session::user() const {
    if (const auto* in = std::get_if<SignedIn>(&state())) return in->user;
    return std::nullopt;
}

void Session::setGate(GateSessionHolder& holder, GateSession gate) { holder.set(std::move(gate)); }
