/*
 * Hooks the remote configuration into the registry: the about texts join the refresh targets as a
 * whole family, and the reconnect step starts a detached refresh without waiting for it.
 */
#include "app/features/app_config/application/app_config_registration.h"

#include "app/core/registry/app_registry.h"
#include "app/features/app_config/application/app_config_state.h"
#include "framework/async/detach.h"

void registerAppConfig(AppRegistry& registry) {
    registry.refreshTargets().addFamily(aboutInfoProvider);
    registry.addReconnectStep("configuration not reloaded", [](fw::ProviderContainer& c) {
        fw::detach(c.read(appConfigStateProvider.notifier())->refresh(), "[kivora.config] configuration reload");
    });
}
