/*
 * Wraps a single count of microseconds since the Unix epoch and converts it to and from
 * milliseconds, chrono types and text. The factories and operators all end in the same TimePoint,
 * so comparing or subtracting two instants works on plain integers.
 */
#pragma once
// A point in time with microsecond precision (QDateTime stops at milliseconds).
#include <QString>
#include <chrono>
#include <compare>
#include <optional>

namespace fw {

class Instant {
public:
    using Duration = std::chrono::microseconds;
    using TimePoint = std::chrono::sys_time<Duration>;

    constexpr Instant() = default;
    constexpr explicit Instant(TimePoint t) : t_(t) {}
    static constexpr Instant fromMicros(qint64 us) { return Instant(TimePoint(Duration(us))); }
    static constexpr Instant fromMillis(qint64 ms) { return fromMicros(ms * 1000); }
    static Instant systemNow() {
        return Instant(std::chrono::time_point_cast<Duration>(std::chrono::system_clock::now()));
    }

    constexpr qint64 micros() const { return t_.time_since_epoch().count(); }
    constexpr qint64 millis() const {
        auto us = micros();
        // Rounds down, not toward zero, so a time before 1970 maps to the millisecond it falls in:
        // -1 and -1000 both give -1, and -1001 gives -2.
        return us >= 0 ? us / 1000 : -((-us + 999) / 1000);
    }
    constexpr TimePoint timePoint() const { return t_; }

    // ISO 8601 in UTC with microseconds, e.g. "2026-01-31T21:00:00.000000Z".
    QString toIsoUtc() const;
    // Reads "YYYY-MM-DDTHH:MM:SS[.fraction](Z|±HH:MM|±HHMM)"; a fraction beyond microseconds is cut.
    static std::optional<Instant> parseIso(const QString& text);

    template <typename Rep, typename Period>
    constexpr Instant operator+(std::chrono::duration<Rep, Period> d) const {
        // The cast drops what is finer than a microsecond: adding 1500 nanoseconds moves the time
        // by one.
        return Instant(t_ + std::chrono::duration_cast<Duration>(d));
    }
    template <typename Rep, typename Period>
    constexpr Instant operator-(std::chrono::duration<Rep, Period> d) const {
        return Instant(t_ - std::chrono::duration_cast<Duration>(d));
    }
    constexpr Duration operator-(const Instant& other) const { return t_ - other.t_; }
    // The defaulted operator also supplies ==.
    constexpr auto operator<=>(const Instant&) const = default;

private:
    TimePoint t_{};
};

}  // namespace fw
