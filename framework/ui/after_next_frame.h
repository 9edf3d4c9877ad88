#pragma once
// Work that must wait until the window has shown its next frame (so a change asked for during a lifecycle
// notification is not applied in the middle of one).
#include <functional>

class QQuickItem;

namespace fw {

// Runs work after the item's window next swaps a frame (asking it for one), or on the next turn of the event loop
// when the window is not exposed (a hidden window renders no frames) or there is none. Nothing runs once the item
// is gone. Collapsing several requests into one is the caller's (keep the pending value, read it in work).
void afterNextFrame(QQuickItem* item, std::function<void()> work);

}  // namespace fw
