#pragma once
// The shell's badge counts and search sources, as the features registered them: zero and nothing found for
// what no feature registered yet. The waiting-items count is app/core/data/pending_action_count.h.
#include "app/core/registry/app_registry.h"

extern const fw::Provider<int> incomingRequestCountProvider;
extern const fw::Provider<int> unreadBadgeProvider;

extern const fw::Provider<DesktopSearchSources> desktopSearchSourcesProvider;
