#pragma once
// Earlier names of digit shaping in the money texts; new code calls displayDigits and normalizeDigits.
#include "app/core/l10n/numerals.h"

inline QString moneyDisplayDigits(const QString& text) { return displayDigits(text); }
inline QString moneyNormalizeDigits(const QString& text) { return normalizeDigits(text); }
