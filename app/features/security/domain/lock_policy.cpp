/*
 * Computes the lock's timing from its arguments alone, without reading a clock or keeping state:
 * the caller passes in the current time and the failure count.
 */
#include "app/features/security/domain/lock_policy.h"

#include "app/core/l10n/numerals.h"

#include <algorithm>

LockTimeout LockTimeout::fromCode(const std::optional<QString>& code) {
    if (code) {
        // Compares with name(), so both directions share one set of texts; renaming one would make
        // settings stored under the old text fall back to oneMinute.
        for (LockTimeout t : all())
            if (t.name() == *code) return t;
    }
    return oneMinute;
}

QString LockTimeout::name() const {
    switch (value_) {
    case immediately: return QStringLiteral("immediately");
    case oneMinute: return QStringLiteral("oneMinute");
    case fiveMinutes: return QStringLiteral("fiveMinutes");
    }
    return QStringLiteral("oneMinute");
}

std::chrono::seconds LockTimeout::duration() const {
    switch (value_) {
    case immediately: return std::chrono::seconds(0);
    case oneMinute: return std::chrono::seconds(60);
    case fiveMinutes: return std::chrono::seconds(300);
    }
    return std::chrono::seconds(60);
}

std::optional<std::chrono::seconds> waitAfter(int failures) {
    if (failures < kFreeTries) return std::nullopt;
    // 5 failures give index 0 (30 s), 8 give index 3 (900 s); 20 would give 15, which min holds at
    // 3.
    return kWaitLadder[std::size_t(std::min(failures - kFreeTries, int(kWaitLadder.size()) - 1))];
}

bool locksOnResume(fw::Instant now, std::optional<fw::Instant> backgroundTime, LockTimeout timeout) {
    if (!backgroundTime) return false;
    return (now - *backgroundTime) >= std::chrono::duration_cast<std::chrono::microseconds>(timeout.duration());
}

QString waitClock(std::chrono::microseconds duration) {
    const qint64 seconds = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(duration).count());
    // Seconds are padded to two digits, minutes are not: 65.9 s is cut to 65 and gives "1:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString waitText(std::chrono::microseconds duration) { return displayDigits(waitClock(duration)); }
