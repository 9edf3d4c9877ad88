/*
 * Tests cooldown deadlines kept per key: sent() and refused() set a key's deadline from the app
 * clock, and until() returns it only while it lies ahead. The ManualClock is created before the
 * container and takes effect without being passed to it, so time moves only through advance(). The
 * last test listens to the provider, whose value is the whole map.
 */
#include "app/core/session/otp_cooldowns.h"
#include "framework/platform/app_timer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(OtpCooldownsTest, DeadlinesFollowTheAppClock) {
    fw::ManualClock clock;
    fw::ProviderContainer c;
    auto cooldowns = c.read(otpCooldownsProvider.notifier());
    const fw::Instant start = clock.now();

    EXPECT_FALSE(cooldowns->until("signin:a@example.com").has_value());  // never set

    cooldowns->sent("signin:a@example.com", 30);
    EXPECT_EQ(cooldowns->until("signin:a@example.com"), start + 30s);
    // Keys differ in any character, letter case included.
    EXPECT_FALSE(cooldowns->until("signin:A@example.com").has_value());
    // Now equals the deadline exactly, and that already counts as passed.
    clock.advance(30s);
    EXPECT_FALSE(cooldowns->until("signin:a@example.com").has_value());  // the deadline has passed

    cooldowns->sent("verify:email", 0);
    EXPECT_FALSE(cooldowns->until("verify:email").has_value());  // reached at once

    struct Case {
        ApiException error;
        std::chrono::seconds wait;
    };
    const std::vector<Case> refusals{
        {ApiException(429, "TOO_MANY_REQUESTS"), 60s},
        {ApiException(429, "TOO_MANY_REQUESTS", std::nullopt, {}, nlohmann::ordered_json::object(), 120s), 120s}};
    // The same key is refused twice: an error without a wait of its own gives 60 s, and one that
    // carries 120 s gives 120 s.
    for (const auto& r : refusals) {
        cooldowns->refused("reset:+9647501234567", r.error);
        EXPECT_EQ(cooldowns->until("reset:+9647501234567"), clock.now() + r.wait);
    }

    // Setting a key again replaces its deadline, also with an earlier one.
    cooldowns->sent("delete", 300);
    cooldowns->sent("delete", 10);
    EXPECT_EQ(cooldowns->until("delete"), clock.now() + 10s);
}

TEST(OtpCooldownsTest, EveryChangeReplacesTheMapAndNotifies) {
    fw::ManualClock clock;
    fw::ProviderContainer c;
    std::vector<CooldownMap> seen;
    auto sub = c.listen(otpCooldownsProvider, [&](const auto&, const CooldownMap& next) { seen.push_back(next); });
    auto cooldowns = c.read(otpCooldownsProvider.notifier());
    const CooldownMap returned = cooldowns->sent("change:sms", 60);
    cooldowns->sent("change:email", 60);
    // Two changes, two notifications. The first map still holds one key after the second change,
    // so watchers keep an unaltered snapshot.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], returned);
    EXPECT_EQ(seen[0].size(), 1);
    EXPECT_EQ(seen[1].size(), 2);
}
