#pragma once
// The outbox's sender port: the service that takes its writes (debts, entries, photo uploads) belongs to other
// features, so the outbox names only the OutboxApi it needs; the composition root binds both (app/composition).
#include "app/core/network/api_client.h"
#include "app/core/outbox/application/outbox_sync.h"
#include "app/core/outbox/data/outbox_files.h"
#include "framework/providers/providers.h"

#include <functional>
#include <memory>

// A sender over the given REST client (files given: uploads limited to the outbox's own copies; without them any
// readable file may be uploaded, as for the direct send of a write that was never stored).
std::shared_ptr<OutboxApi> makeOutboxSender(std::shared_ptr<ApiClient> client, std::shared_ptr<OutboxFiles> files = {});

// The sender over the shared REST client (files given: uploads limited to the outbox's own copies).
using OutboxSenderFactory = std::function<std::shared_ptr<OutboxApi>(std::shared_ptr<OutboxFiles>)>;
extern const fw::Provider<OutboxSenderFactory> outboxSenderProvider;
