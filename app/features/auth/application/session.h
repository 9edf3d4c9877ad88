#pragma once
// Who is signed in: the stored session being restored, a signed-in user, or nobody. Every state change goes
// through one setter, which advances the session epoch when the account changes (before anyone hears of the new
// state), stores the state together with the gate projection the router reads, and then lets the data refresher
// forget the previous account.
#include "app/core/network/api_exception.h"
#include "app/features/auth/domain/auth_models.h"
#include "app/features/auth/domain/user.h"
#include "app/features/auth/application/account_cleaner.h"
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <variant>

struct GateSession;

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
    static constexpr std::chrono::milliseconds kTokenReadLimit{4'000};
    static constexpr std::chrono::milliseconds kTokenClearLimit{4'000};
    static constexpr std::chrono::milliseconds kMeLimit{10'000};

    Session() : Notifier(kSessionRestoring) {}

    // Reads the stored token and fetches its user; settles in SignedIn, SignedOut or SessionRestoring with the
    // error a retry may fix. Run once after the build and by the splash screen's retry.
    QCoro::Task<void> restore();
    // Stores the answer's token, adopts the user's language and theme, then signs the user in. A keyring that
    // cannot keep the token fails with ApiException SECURE_STORAGE_UNAVAILABLE; any failure leaves the state.
    QCoro::Task<void> signIn(AuthResponse response);
    // Ends the session (the server's logout refusal ignored) and cleans the device.
    QCoro::Task<void> signOut();
    // Signs every device out with the confirmation code; a refusal reaches the caller and changes nothing.
    QCoro::Task<void> signOutEverywhere(QString code);
    // Replaces the signed-in user with a newer copy of the same account; anything else is dropped.
    void updateUser(User user);
    // GET "/me" and updateUser with the answer; a failure reaches the caller and changes nothing.
    QCoro::Task<void> refreshUser();
    // The ending of a session whose token the server refused (the unauthorized event); only while signed in.
    QCoro::Task<void> expire();

    std::optional<User> user() const;

private:
    // The one setter of every state change.
    void set(SessionState next);
    QCoro::Task<void> adopt(User user);
    QCoro::Task<void> end(SessionState signedOut, SessionEnd how, std::optional<qint64> account);
    // The session (and its container) still exist after a wait.
    static bool alive(const std::weak_ptr<Session>& self);
};

// Kept for the whole run: built at the start of the app (before the router), it schedules restore at once.
extern const fw::NotifierProvider<Session> sessionProvider;
