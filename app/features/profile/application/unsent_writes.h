#pragma once
// The sign-out warning's port: the account's writes that wait to be sent, as the outbox knows them (loading until
// its first list, an error when it cannot say). The unsent writes belong to the outbox; the composition root binds
// it (app/composition).
#include "framework/providers/providers.h"

#include <QCoro/QCoroTask>
#include <optional>

extern const fw::Provider<fw::AsyncValue<int>> unsentWriteCountProvider;

// The count once the outbox has given its first list, waiting at most two seconds for it; none when it failed or
// did not answer in time (the sign-out then warns as if writes were waiting).
QCoro::Task<std::optional<int>> knownUnsentWrites(fw::ProviderContainer& container);
