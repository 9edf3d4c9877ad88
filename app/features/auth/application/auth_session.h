#pragma once
// The session as auth keeps it: the token in the keyring, the user from "/me". Every state change goes through
// one setter, which advances the session epoch when the account changes (before anyone hears of the new state),
// stores the state together with the gate projection the router reads, and then lets the data refresher forget
// the previous account.
#include "app/core/registry/sign_out_work.h"
#include "app/core/session/session.h"

#include <chrono>

class AuthSession final : public Session {
public:
    static constexpr std::chrono::milliseconds kTokenReadLimit{4'000};
    static constexpr std::chrono::milliseconds kTokenClearLimit{4'000};
    static constexpr std::chrono::milliseconds kMeLimit{10'000};

    QCoro::Task<void> restore() override;
    QCoro::Task<void> signIn(AuthResponse response) override;
    QCoro::Task<void> signOut() override;
    QCoro::Task<void> signOutEverywhere(QString code) override;
    void updateUser(User user) override;
    QCoro::Task<void> refreshUser() override;
    QCoro::Task<void> expire() override;

private:
    // The one setter of every state change.
    void set(SessionState next);
    QCoro::Task<void> adopt(User user);
    QCoro::Task<void> end(SessionState signedOut, SessionEnd how, std::optional<qint64> account);
    // The session (and its container) still exist after a wait.
    static bool alive(const std::weak_ptr<Session>& self);

    // Set while the user signs out: the server refusing the token it is revoking is no expiry.
    bool endingOnPurpose_ = false;
};
