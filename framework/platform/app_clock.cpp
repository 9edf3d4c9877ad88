/*
 * Holds the replacement clock in a function-local static, so it is ready even for calls made
 * during static initialization.
 */
#include "framework/platform/app_clock.h"

std::function<fw::Instant()>& AppClock::source() {
    static std::function<fw::Instant()> clock;
    return clock;
}
