#pragma once
// What the sign-in gates need of the session: restoring, signed out, or signed in with the user's gate flags.
// The session of the accounts feature is its only writer; until the session's first restore settles, the app
// counts as restoring.
#include "framework/providers/providers.h"

#include <QString>
#include <optional>

struct GateUser {
    qint64 id = 0;
    QString name;
    bool emailVerified = false;
    bool phoneVerified = false;
    bool needsAccountType = false;
    bool requiresUsername = false;
    bool needsAcquisitionSurvey = false;
    QString displayCurrency;  // "USD" or "IQD"
    int salaryDay = 1;
    bool operator==(const GateUser&) const = default;
};

struct GateSession {
    enum class Kind { restoring, signedOut, signedIn };
    Kind kind = Kind::signedOut;
    std::optional<GateUser> user;  // set only while signed in

    static GateSession restoring() { return {Kind::restoring, std::nullopt}; }
    static GateSession signedOut() { return {Kind::signedOut, std::nullopt}; }
    static GateSession signedIn(GateUser u) { return {Kind::signedIn, std::move(u)}; }

    bool isSignedIn() const { return kind == Kind::signedIn && user.has_value(); }
    std::optional<qint64> accountId() const { return isSignedIn() ? std::optional<qint64>(user->id) : std::nullopt; }
    // Signed in, verified by e-mail or phone, and no step of the account setup left.
    bool accountReady() const {
        return isSignedIn() && (user->emailVerified || user->phoneVerified) && !user->needsAccountType &&
               !user->requiresUsername && !user->needsAcquisitionSurvey;
    }
    bool operator==(const GateSession&) const = default;
};

class Session;

class GateSessionHolder : public fw::Notifier<GateSession> {
public:
    GateSessionHolder() : Notifier(GateSession::restoring()) {}

private:
    friend class Session;
    void set(GateSession next) { setState(std::move(next)); }
};

extern const fw::NotifierProvider<GateSessionHolder> gateSessionProvider;
