#pragma once
// The shell's badge counts and search sources, as the features registered them: zero and nothing found for
// what no feature registered yet.
#include "app/core/registry/app_registry.h"

inline const auto pendingActionCountProvider = fw::Provider<int>("pendingActionCountProvider", [](fw::Ref& ref) {
    return ref.watch(appRegistryProvider)->badge(Badge::pendingActions, ref);
});
inline const auto incomingRequestCountProvider = fw::Provider<int>("incomingRequestCountProvider", [](fw::Ref& ref) {
    return ref.watch(appRegistryProvider)->badge(Badge::incomingRequests, ref);
});
inline const auto unreadBadgeProvider = fw::Provider<int>("unreadBadgeProvider", [](fw::Ref& ref) {
    return ref.watch(appRegistryProvider)->badge(Badge::unread, ref);
});

inline const auto desktopSearchSourcesProvider = fw::Provider<DesktopSearchSources>(
    "desktopSearchSourcesProvider", [](fw::Ref& ref) { return ref.watch(appRegistryProvider)->searchSources(); });
