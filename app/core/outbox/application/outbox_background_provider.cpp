/*
 * Makes the base hook, whose operations complete at once, as the default.
 */
#include "app/core/outbox/application/outbox_background_provider.h"

const fw::Provider<std::shared_ptr<OutboxBackground>> outboxBackgroundProvider(
    "outboxBackgroundProvider", [](fw::Ref&) { return std::make_shared<OutboxBackground>(); });
