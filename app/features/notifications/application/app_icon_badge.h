#pragma once
// The app-icon badge count. The platform has no app-icon badge on this build; until the notifications feature
// keeps it equal to the unread count, it stays 0.
#include "framework/providers/providers.h"

inline const auto appIconBadgeProvider =
    fw::Provider<int>("appIconBadgeProvider", [](fw::Ref&) { return 0; }, fw::Lifetime::Kept);
