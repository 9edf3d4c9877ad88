#pragma once
// The one replaceable source of "now". Every time-dependent part reads it, so tests can move the whole app's time.
#include "framework/platform/instant.h"
#include <functional>

class AppClock {
public:
    static fw::Instant now() { return source() ? source()() : fw::Instant::systemNow(); }
    // Replaces the clock (tests); an empty function restores the system clock.
    static void set(std::function<fw::Instant()> clock) { source() = std::move(clock); }
    static void reset() { source() = nullptr; }

private:
    static std::function<fw::Instant()>& source();
};
