#pragma once
// The timer behind the async helpers (withTimeout). This library sits below the app clock, so the clock's owner
// installs its timer here: a test's manual clock does, and the limits then pass only when the test moves it.
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace fw {

// Starts a timer that calls fire once after `after`; dropping the result stops it.
using OneShotFactory =
    std::function<std::unique_ptr<QObject>(std::chrono::milliseconds after, std::function<void()> fire)>;

// An empty factory puts back the event loop's timers. UI thread only.
void setOneShotFactory(OneShotFactory factory);
std::unique_ptr<QObject> startOneShot(std::chrono::milliseconds after, std::function<void()> fire);

}  // namespace fw
