#pragma once
// The signed-in account id that keys every per-account store, and the way a provider follows it.
// Derived from the session's gate projection; its watchers hear only of a change of the id itself.
#include "framework/providers/providers.h"

#include <optional>

extern const fw::Provider<std::optional<qint64>> accountIdProvider;

class AccountScope {
public:
    // Watches the account id, so the calling provider is rebuilt when the signed-in account changes.
    static std::optional<qint64> watchAccount(fw::Ref& ref) { return ref.watch(accountIdProvider); }
};
