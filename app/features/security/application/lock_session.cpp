#include "app/features/security/application/lock_session.h"

#include "app/core/routing/gate_session.h"

#include <stdexcept>

// Stand-in until the session notifier lands: the kind comes from the gate's session, and signing out only ends it there.
const fw::Provider<LockSessionKind> lockSessionProvider("lockSessionProvider", [](fw::Ref& ref) {
    return ref.watch(gateSessionProvider.select([](const GateSession& s) {
        switch (s.kind) {
        case GateSession::Kind::restoring: return LockSessionKind::restoring;
        case GateSession::Kind::signedIn: return s.isSignedIn() ? LockSessionKind::signedIn : LockSessionKind::signedOut;
        case GateSession::Kind::signedOut: break;
        }
        return LockSessionKind::signedOut;
    }));
});

namespace {
QCoro::Task<void> endGateSession(std::shared_ptr<GateSessionHolder> holder) {
    if (!holder) throw std::runtime_error("the session is gone");
    holder->set(GateSession::signedOut());
    co_return;
}
}  // namespace

const fw::Provider<LockSignOut> lockSignOutProvider("lockSignOutProvider", [](fw::Ref& ref) -> LockSignOut {
    auto holder = ref.reader(gateSessionProvider.notifier(), nullptr);
    return [holder]() -> QCoro::Task<void> { return endGateSession(holder()); };
});
