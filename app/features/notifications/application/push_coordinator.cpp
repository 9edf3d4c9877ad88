#include "app/features/notifications/application/push_coordinator.h"

const fw::Provider<std::shared_ptr<PushCoordinator>> pushCoordinatorProvider(
    "pushCoordinatorProvider", [](fw::Ref&) { return std::make_shared<PushCoordinator>(); }, fw::Lifetime::Kept);
