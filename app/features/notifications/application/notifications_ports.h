#pragma once
// What the notifications ask of the app lock; the composition root binds it.
#include "app/core/registry/port.h"
#include "framework/providers/providers.h"

struct PushLockPorts {
    // Whether the app lock is on, read inside a provider's build (the lock's changes rebuild it).
    Port<bool(fw::Ref&)> appLockOn{"appLockOn"};
};
