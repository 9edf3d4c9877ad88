#pragma once
#include "app/core/outbox/application/outbox_background.h"
#include "framework/providers/providers.h"

#include <memory>

// The boot's root scope overrides it with the boot's hook.
extern const fw::Provider<std::shared_ptr<OutboxBackground>> outboxBackgroundProvider;
