#pragma once
// The signed-in account id that keys every per-account store, and the way a provider follows it.
// Until the session exists there is no signed-in account: the session replaces this build with one derived from
// its state (notifying only when the id changes).
#include "framework/providers/providers.h"

#include <optional>

extern const fw::Provider<std::optional<qint64>> accountIdProvider;

class AccountScope {
public:
    // Watches the account id, so the calling provider is rebuilt when the signed-in account changes.
    static std::optional<qint64> watchAccount(fw::Ref& ref) { return ref.watch(accountIdProvider); }
};
