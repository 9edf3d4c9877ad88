#pragma once
#include "app/features/outbox/application/outbox_background.h"
#include "framework/providers/providers.h"

#include <memory>

// The boot's root scope overrides it with the boot's hook.
inline const auto outboxBackgroundProvider = fw::Provider<std::shared_ptr<OutboxBackground>>(
    "outboxBackgroundProvider", [](fw::Ref&) { return std::make_shared<OutboxBackground>(); });
