#pragma once
// The app-icon badge count. The platform has no app-icon badge on this build; until the notifications feature
// keeps it equal to the unread count, it stays 0.
#include "framework/providers/providers.h"

extern const fw::Provider<int> appIconBadgeProvider;
