#pragma once
// Arithmetic on whole numbers that come from the server and may sit anywhere in the 64-bit range: a result past
// either end stays at that end instead of wrapping around (undefined, and shown as nonsense).
#include <QtGlobal>
#include <algorithm>
#include <limits>

inline qint64 saturated(__int128 value) {
    return qint64(std::clamp<__int128>(value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()));
}

inline qint64 addSaturating(qint64 a, qint64 b) { return saturated(__int128(a) + b); }
inline qint64 subtractSaturating(qint64 a, qint64 b) { return saturated(__int128(a) - b); }
inline qint64 negateSaturating(qint64 a) { return saturated(-__int128(a)); }

// The sum of valueOf(item) over items, exact until the end, where it is held: an early overflow that later values
// bring back in range still gives the true sum.
template <typename Range, typename F>
qint64 sumSaturating(const Range& items, F valueOf) {
    __int128 total = 0;
    for (const auto& item : items) total += valueOf(item);
    return saturated(total);
}
