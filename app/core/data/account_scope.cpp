/*
 * Reduces the watched gate session to the one value that per-account providers follow.
 */
#include "app/core/data/account_scope.h"

#include "app/core/routing/gate_session.h"

const fw::Provider<std::optional<qint64>> accountIdProvider("accountIdProvider", [](fw::Ref& ref) {
    return ref.watch(gateSessionProvider.select([](const GateSession& s) { return s.accountId(); }));
});
