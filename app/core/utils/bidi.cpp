/*
 * Puts an invisible opening mark before a value and the closing mark after it; the opener alone
 * decides how the value's direction is chosen.
 */
#include "app/core/utils/bidi.h"

namespace {
constexpr QChar kFsi(0x2068);
constexpr QChar kLri(0x2066);
constexpr QChar kPdi(0x2069);
}  // namespace

QString isolate(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out.append(kFsi).append(value).append(kPdi);
    return out;
}

QString isolateLtr(const QString& value) {
    QString out;
    out.reserve(value.size() + 2);
    out.append(kLri).append(value).append(kPdi);
    return out;
}
