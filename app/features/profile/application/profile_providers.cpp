/*
 * Exposes the plan, the device list and the app lock's state as providers that live while watched.
 * The first two load through the profile repository; the third asks the port another feature may
 * have bound.
 */
#include "app/features/profile/application/profile_providers.h"

#include "app/core/registry/app_registry.h"
#include "app/core/session/profile_repository.h"
#include "app/features/profile/application/profile_ports.h"

const fw::AsyncProvider<PlanInfo> myPlanProvider(
    "myPlanProvider",
    [](fw::Ref& ref) -> QCoro::Task<PlanInfo> {
        // Watched rather than read, so the load depends on the repository and runs again when that
        // is replaced.
        auto repo = ref.watch(profileRepositoryProvider);
        co_return co_await repo->plan();
    },
    fw::Lifetime::WhileWatched);

const fw::AsyncProvider<DeviceList> mySessionsProvider(
    "mySessionsProvider",
    [](fw::Ref& ref) -> QCoro::Task<DeviceList> {
        auto repo = ref.watch(profileRepositoryProvider);
        co_return co_await repo->sessions();
    },
    fw::Lifetime::WhileWatched);

const fw::Provider<bool> appLockOnProvider(
    "appLockOnProvider",
    [](fw::Ref& ref) {
        const auto registry = ref.watch(appRegistryProvider);
        const auto& lockOn = registry->port<ProfileSettingsPorts>().appLockOn;
        // An unbound port counts as lock off. Passing this provider's own ref lets the port's
        // watches rebuild this value.
        return lockOn ? lockOn(ref) : false;
    },
    fw::Lifetime::WhileWatched);
