#pragma once
// Who is signed in: the stored session being restored, a signed-in user, or nobody. Every feature reads and
// changes the session through this interface; the auth feature implements it (AuthSession) and builds
// sessionProvider.
#include "app/core/network/api_exception.h"
#include "app/core/records/auth_models.h"
#include "app/core/records/user.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <variant>

struct GateSession;
class GateSessionHolder;

// The stored session is being restored (no error), or its restore failed in a way a retry may fix.
struct SessionRestoring {
    std::optional<ApiException> error;
    bool operator==(const SessionRestoring&) const = default;
};
struct SignedIn {
    User user;
    bool operator==(const SignedIn&) const = default;
};
// expired: the session ended because an authorised request was refused with 401.
struct SignedOut {
    bool expired = false;
    bool operator==(const SignedOut&) const = default;
};

using SessionState = std::variant<SessionRestoring, SignedIn, SignedOut>;

inline const SessionState kSessionRestoring = SessionRestoring{};
inline const SessionState kSignedOut = SignedOut{false};
inline const SessionState kSessionExpired = SignedOut{true};

// The signed-in user's id, none in any other state.
std::optional<qint64> accountIdOf(const SessionState& state);
// What the sign-in gates see of a state.
GateSession gateSessionOf(const SessionState& state);
QString toString(const SessionState& state);

class Session : public fw::Notifier<SessionState>, public std::enable_shared_from_this<Session> {
public:
    Session() : Notifier(kSessionRestoring) {}

    // Reads the stored token and fetches its user; settles in SignedIn, SignedOut or SessionRestoring with the
    // error a retry may fix. Run once after the build and by the splash screen's retry.
    virtual QCoro::Task<void> restore() = 0;
    // Stores the answer's token, adopts the user's language and theme, then signs the user in. A keyring that
    // cannot keep the token fails with ApiException SECURE_STORAGE_UNAVAILABLE; any failure leaves the state.
    virtual QCoro::Task<void> signIn(AuthResponse response) = 0;
    // Ends the session (the server's logout refusal ignored) and cleans the device.
    virtual QCoro::Task<void> signOut() = 0;
    // Signs every device out with the confirmation code; a refusal reaches the caller and changes nothing.
    virtual QCoro::Task<void> signOutEverywhere(QString code) = 0;
    // Replaces the signed-in user with a newer copy of the same account; anything else is dropped.
    virtual void updateUser(User user) = 0;
    // GET "/me" and updateUser with the answer; a failure reaches the caller and changes nothing.
    virtual QCoro::Task<void> refreshUser() = 0;
    // The ending of a session whose token the server refused (the unauthorized event); only while signed in.
    virtual QCoro::Task<void> expire() = 0;

    std::optional<User> user() const;

protected:
    // Only a session moves the gate projection the router reads.
    static void setGate(GateSessionHolder& holder, GateSession gate);
};

// Kept for the whole run: built at the start of the app (before the router), it schedules restore at once.
// Defined by the auth feature, which builds its AuthSession.
extern const fw::NotifierProvider<Session> sessionProvider;
