/*
 * Narrows the session to what the lock uses: one provider maps its state to a kind, the other
 * hands out a function that signs out.
 */
#include "app/features/security/application/lock_session.h"

#include "app/core/session/session.h"

#include <stdexcept>

const fw::Provider<LockSessionKind> lockSessionProvider("lockSessionProvider", [](fw::Ref& ref) {
    return ref.watch(sessionProvider.select([](const SessionState& s) {
        if (std::holds_alternative<SessionRestoring>(s)) return LockSessionKind::restoring;
        if (std::holds_alternative<SignedIn>(s)) return LockSessionKind::signedIn;
        return LockSessionKind::signedOut;
    }));
});

namespace {
QCoro::Task<void> signOutOf(std::shared_ptr<Session> session) {
    if (!session) throw std::runtime_error("the session is gone");
    co_await session->signOut();
}
}  // namespace

const fw::Provider<LockSignOut> lockSignOutProvider("lockSignOutProvider", [](fw::Ref& ref) -> LockSignOut {
    auto session = ref.reader(sessionProvider.notifier(), nullptr);
    // A plain lambda that starts signOutOf, whose by-value parameter keeps the session alive until
    // it ends. The session is looked up at the call, not when this provider is built.
    return [session]() -> QCoro::Task<void> { return signOutOf(session()); };
});
