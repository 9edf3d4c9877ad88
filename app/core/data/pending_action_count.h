#pragma once
// The shell's count of waiting items, defined by the debts feature: the number of waiting items (also of the last
// good pending actions while they reload or after a failed reload); 0 while none are known.
#include "framework/providers/providers.h"

extern const fw::Provider<int> pendingActionCountProvider;
