/*
 * Tracks the wait before another code may be requested. sent() and refused() both turn a duration
 * into a deadline through set(), and until() compares it with the same clock when asked.
 */
#include "app/core/session/otp_cooldowns.h"

#include "framework/platform/app_clock.h"

#include <chrono>

CooldownMap OtpCooldowns::set(const QString& key, fw::Instant deadline) {
    // A new map each time, so watchers hear of every change.
    CooldownMap next = state();
    // Replaces an earlier deadline of the key, even a later one: the newest answer counts.
    next.insert(key, deadline);
    setState(next);
    return next;
}

CooldownMap OtpCooldowns::sent(const QString& key, qint64 seconds) {
    return set(key, AppClock::now() + std::chrono::seconds(seconds));
}

CooldownMap OtpCooldowns::refused(const QString& key, const ApiException& error) {
    const std::chrono::seconds wait = error.retryAfter().value_or(std::chrono::seconds(kDefaultWaitSeconds));
    return set(key, AppClock::now() + wait);
}

std::optional<fw::Instant> OtpCooldowns::until(const QString& key) const {
    auto it = state().constFind(key);
    // A deadline equal to now has already passed. Expired entries stay in the map and are merely
    // not reported.
    if (it == state().cend() || !(*it > AppClock::now())) return std::nullopt;
    return *it;
}

const fw::NotifierProvider<OtpCooldowns> otpCooldownsProvider(
    "otpCooldownsProvider", [](fw::Ref&) { return std::make_shared<OtpCooldowns>(); }, fw::Lifetime::Kept);
