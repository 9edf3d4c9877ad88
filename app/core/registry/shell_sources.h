#pragma once
// The shell's badge counts and search sources, as the features registered them: zero and nothing found for
// what no feature registered yet.
#include "app/core/registry/app_registry.h"

// The number of waiting items (also of the last good pending actions while they reload or after a failed
// reload); 0 while none are known. Defined by the debts feature.
extern const fw::Provider<int> pendingActionCountProvider;

extern const fw::Provider<int> incomingRequestCountProvider;
extern const fw::Provider<int> unreadBadgeProvider;

extern const fw::Provider<DesktopSearchSources> desktopSearchSourcesProvider;
