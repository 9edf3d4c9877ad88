/*
 * Derives the shell's badge counts and search sources from the watched registry, passing each
 * badge source the provider's own ref. The search sources keep the address of the provider's
 * container and must not be used after it is gone.
 */
#include "app/core/registry/shell_sources.h"

const fw::Provider<int> incomingRequestCountProvider("incomingRequestCountProvider", [](fw::Ref& ref) {
    return ref.watch(appRegistryProvider)->badge(Badge::incomingRequests, ref);
});

const fw::Provider<int> unreadBadgeProvider(
    "unreadBadgeProvider", [](fw::Ref& ref) { return ref.watch(appRegistryProvider)->badge(Badge::unread, ref); },
    fw::Lifetime::WhileWatched);

const fw::Provider<DesktopSearchSources> desktopSearchSourcesProvider("desktopSearchSourcesProvider", [](fw::Ref& ref) {
    return ref.watch(appRegistryProvider)->searchSources(ref.container());
});
