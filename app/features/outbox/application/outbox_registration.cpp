#include "app/features/outbox/application/outbox_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/core/startup/app_boot.h"
#include "app/features/outbox/application/outbox_providers.h"

void registerOutbox(AppRegistry& registry) {
    registry.addService(LongLivedService::outboxCoordinator, "outbox coordinator", outboxCoordinatorProvider);
    registry.addRootOverrides([](const AppBoot& boot) {
        std::vector<fw::Override> out;
        if (boot.background) out.push_back(outboxBackgroundProvider.overrideWithValue(boot.background));
        return out;
    });
}
