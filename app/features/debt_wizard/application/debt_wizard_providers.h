#pragma once
// The debt wizard's reads: the shared friends list its person step picks from.
#include "app/core/data/wizard_friends.h"
