#pragma once
// The lock's rules: the answer of a PIN check, the lock timeout, the wait ladder after wrong PINs and when a
// return to the foreground locks.
#include "framework/platform/instant.h"

#include <QList>
#include <QString>
#include <array>
#include <chrono>
#include <optional>

enum class PinCheck { ok, wrong, wait };

// How soon the app locks after it was left; stored by its name.
class LockTimeout {
public:
    enum Value { immediately, oneMinute, fiveMinutes };
    constexpr LockTimeout(Value v = oneMinute) : value_(v) {}

    // The value whose name equals the text exactly; anything else (no value too) is oneMinute.
    static LockTimeout fromCode(const std::optional<QString>& code);
    static QList<LockTimeout> all() { return {immediately, oneMinute, fiveMinutes}; }

    QString name() const;
    std::chrono::seconds duration() const;
    constexpr Value value() const { return value_; }
    constexpr bool operator==(const LockTimeout&) const = default;

private:
    Value value_;
};

// The waits after the 5th, 6th, 7th and 8th (and every later) wrong PIN in a row.
inline constexpr std::array<std::chrono::seconds, 4> kWaitLadder{std::chrono::seconds(30), std::chrono::seconds(60),
                                                                 std::chrono::seconds(300), std::chrono::seconds(900)};
// Wrong PINs in a row before the first wait.
inline constexpr int kFreeTries = 5;

// The wait that the given number of wrong PINs in a row starts; none below five.
std::optional<std::chrono::seconds> waitAfter(int failures);

// True when the app was away (hidden) for at least the timeout; never without a background time.
bool locksOnResume(fw::Instant now, std::optional<fw::Instant> backgroundTime, LockTimeout timeout);

// "m:ss" of the whole seconds (a negative duration is 0:00), digits as they are.
QString waitClock(std::chrono::microseconds duration);
// The same through the app's digit shaping.
QString waitText(std::chrono::microseconds duration);
