#pragma once
// Deferred work that runs after the current synchronous work, in order, before timers and input of the
// next turn of the event loop.
#include <functional>

namespace fw {

void postMicrotask(std::function<void()> work);

}  // namespace fw
