/*
 * Plugs the outbox into the app registry: a long-lived coordinator, an override for the root scope
 * and a step run at sign-out.
 */
#include "app/features/outbox/application/outbox_registration.h"

#include "app/core/outbox/application/outbox_providers.h"
#include "app/core/outbox/application/outbox_sign_out.h"
#include "app/core/registry/app_registry.h"
#include "app/core/startup/app_boot.h"

void registerOutbox(AppRegistry& registry) {
    registry.addService(LongLivedService::outboxCoordinator, "outbox coordinator", outboxCoordinatorProvider);
    registry.addRootOverrides([](const AppBoot& boot) {
        std::vector<fw::Override> out;
        // Without a hook from the boot, the provider's own default object stays in use.
        if (boot.background) out.push_back(outboxBackgroundProvider.overrideWithValue(boot.background));
        return out;
    });
    registry.addSignOutStep([](fw::Ref& ref) {
        std::shared_ptr<LocalDb> db;
        try {
            db = ref.read(localDbProvider);
        } catch (const std::exception&) {
            // The start-up supplied no database: the step keeps the photos and says so.
        }
        // Reached with a null db as well, so a failed read does not cancel the sign-out step.
        return outboxSignOutWork(std::move(db), ref.read(outboxFilesProvider));
    });
}
