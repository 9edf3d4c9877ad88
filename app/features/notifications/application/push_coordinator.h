#pragma once
// The long-lived push coordinator. This build has no push back end; until the push pipeline lands the
// coordinator does nothing, and the root app only keeps it alive.
#include "framework/providers/providers.h"

#include <memory>

class PushCoordinator {};

extern const fw::Provider<std::shared_ptr<PushCoordinator>> pushCoordinatorProvider;
