#pragma once
// The short count of a badge, before digit shaping: nothing below 1, the count up to 9, "9+" from 10.
#include <QString>

inline QString countBadgeText(int count) {
    if (count < 1) return {};
    return count >= 10 ? QStringLiteral("9+") : QString::number(count);
}
